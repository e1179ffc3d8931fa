// Cost of loading each level present in the content, as the game does it between two levels:
// the live level destroyed, the next template loaded and instantiated, and its first frame.
// One benchmark per level file; run from the repository root (or set RIDDLES_CONTENT):
//   bench_game_levels --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameBench.hpp"
#include "engine/Resources.hpp"
#include "game/GameController/GameController.hpp"

namespace {

engine::testing::TestWorld* world = nullptr;

void BM_LoadLevel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    game::GameController& gc = *game::GameController::Instance;
    for (auto _ : state) {
        gc.LoadLevel(n);
        world->Step();
    }
    if (gc.currentLevelID != n) state.SkipWithError("the level did not load");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = gamebench::ContentRoot();
    auto w = gamebench::StartPastLoading(root);
    if (!w) return 1;
    world = w.get();
    for (int n : gamebench::LevelFilesPresent(root))
        benchmark::RegisterBenchmark("LoadLevel", BM_LoadLevel)->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    w.reset();
    return 0;
}
