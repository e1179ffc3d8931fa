// The windowed frame: the shipped game on a fresh data folder, past its loading screen into
// level 1 with the hint hand and the whole interface, in a real window on an X display (run it
// under `xvfb-run -a -s "-screen 0 1280x1024x24"` where there is no display). One iteration is
// one frame as the window plays it, without the wait for the next one: the window's events, the
// game step, the draw list drawn, presented. The budget at 60 fps is 16.7 ms.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/rel/bench_desktop_frame --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Session.hpp"
#include "WindowedRun.hpp"
#include "engine/ProcessState.hpp"

namespace {

void RunFrames(benchmark::State& state, int width, int height) {
    engine::ProcessState::ResetAll();
    const std::string data =
        (std::filesystem::temp_directory_path() / ("riddles-bench-window-" + std::to_string(getpid())))
            .string();
    std::filesystem::remove_all(data);
    app::RunOptions o;
    o.seconds = 1e9;
    o.dataDir = data;
    o.width = width;
    o.height = height;
    int rc = 0;
    auto session = app::Session::Prepare(o, "bench_desktop_frame", rc);
    if (!session) {
        state.SkipWithError("the session cannot start");
        return;
    }
    app::WindowOptions options;
    options.paced = false;
    auto game = app::WindowedGame::Open(*session, options, rc);
    if (!game) {
        state.SkipWithError("no window: run under xvfb-run (see the top of this file)");
        session->End(rc);
        return;
    }
    // Past loading, the level and its hint on the screen, every texture loaded.
    while (session->Time() < 8.0 && game->Frame(rc)) {
    }
    for (auto _ : state) {
        if (!game->Frame(rc)) {
            state.SkipWithError("the run ended");
            break;
        }
    }
    state.counters["width"] = game->window().OutputSize().width;
    state.counters["height"] = game->window().OutputSize().height;
    session->End(rc);
    game.reset();
    session.reset();
    std::filesystem::remove_all(data);
    engine::ProcessState::ResetAll();
}

// The size a player gets on a 1280x1024 desktop (1080x1920 fitted), and a small window.
void BM_WindowedFrame(benchmark::State& state) {
    RunFrames(state, 1080, 1920);
}
void BM_WindowedFrameSmall(benchmark::State& state) {
    RunFrames(state, 450, 800);
}
BENCHMARK(BM_WindowedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_WindowedFrameSmall)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
