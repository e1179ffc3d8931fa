// Cost of a real game frame: the shipped scene with level 1 live, set up the way the runner sets
// it up (SQLite store in a fresh data folder, the outside services in their sandbox mode, the log
// going to a sink that keeps what the runner prints); the same frame with 1,000 extra sprite props
// in the level; the runner's cold start to its first frame, the whole process; and the process
// floor under it (the runner doing nothing but start and exit).
//   bench_game --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// The ratio of the two frames is taken from the medians of one run. The frames also report the
// heap allocations (operator new) they make on average: a steady frame should make none.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Core.hpp"
#include "engine/Prefs.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Template.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/Utils/GameTypes.hpp"
#include "sdk/Sandbox.hpp"

extern char** environ;

namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// Every allocation of the process is counted; the SDK simulators may allocate on their threads.
// Not inlined, so that the compiler never pairs a new expression with the free() inside.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

namespace fs = std::filesystem;

fs::path SelfDir() {
    return fs::canonical("/proc/self/exe").parent_path();
}

// The repository's content folder, found upwards from the benchmark like the runner finds it.
std::string ContentDir() {
    if (const char* env = std::getenv("RIDDLES_CONTENT")) return env;
    for (fs::path p = SelfDir(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::exists(p / "content" / "Scenes")) return (p / "content").string();
    return "content";
}

std::string FreshFolder(const fs::path& under = fs::temp_directory_path()) {
    std::string pattern = (under / "riddles-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// One game, started once per process like the runner starts it, and ticked by the benchmarks.
class Game {
public:
    static Game& Get() {
        static Game game;
        return game;
    }

    void Tick() {
        clock_->AdvanceSeconds(dt_);
        engine_->Tick(dt_);
    }

    // Adds sprite-only props to the live level, once; each is two objects.
    void AddProps(int count) {
        if (props_ >= count) return;
        engine::SceneObject* level = LevelObject();
        for (; props_ < count; ++props_) {
            engine::SceneObject* prop =
                engine_->scene().CreateObject(fmt::format("Prop{}", props_), level->transform());
            prop->transform()->SetLocalPosition({static_cast<float>(props_ % 40) * 0.1f, 0.0f, 0.0f});
            prop->AddComponent<engine::SpriteRenderer>()->sortingOrder = props_ % 7;
            // A prop is a sprite with a shadow: two objects.
            engine::SceneObject* shadow = engine_->scene().CreateObject("Shadow", prop->transform());
            shadow->transform()->SetLocalPosition({0.05f, -0.05f, 0.0f});
            shadow->AddComponent<engine::SpriteRenderer>()->sortingOrder = -1;
        }
        for (int i = 0; i < 10; ++i) Tick();
    }

    size_t Objects() const { return engine_->scene().ObjectCount(); }

    ~Game() {
        engine_.reset();
        engine::Log::RemoveSink(sink_);
        std::error_code ec;
        fs::remove_all(data_, ec);
    }

private:
    Game() {
        engine::Log::SetConsoleFallback(false);
        // What the runner prints is formatted and handed to a sink; the bench drops it there.
        sink_ = engine::Log::AddSink([](const engine::LogEntry&) {}, engine::LogLevel::Info);
        data_ = FreshFolder();
        engine::Random::InitState(0);
        engine::Screen::SetSize(1080, 1920);
        engine::Application::persistentDataPath = data_;
        clock_ = std::make_shared<engine::ManualClock>(engine::SystemClock().Now());
        engine::Clock::SetCurrent(clock_);
        std::string content = ContentDir();
        game::RegisterGameTypes(engine::Registry::Instance());
        engine::Resources::SetRoot(content);
        engine::InstallSceneLoader();
        engine::Prefs::OpenSqlite(data_);
        sdk::SandboxSettings sandbox;
        sandbox.contentPath = content;
        sdk::Sandbox::Enable(0, sandbox);
        engine_ = std::make_unique<engine::Engine>();
        if (!engine_->scene().Load("Scenes/Game")) {
            std::fprintf(stderr, "bench_game: no game scene in %s (set RIDDLES_CONTENT)\n", content.c_str());
            std::abort();
        }
        // Past the loading screen and into level 1, then a few seconds of play.
        for (int i = 0; i < 60 * 10; ++i) Tick();
        LevelObject();
    }

    engine::SceneObject* LevelObject() {
        game::GameController* gc = game::GameController::Instance.Get();
        game::Level* level = gc ? gc->currentLevel.Get() : nullptr;
        if (!level) {
            std::fprintf(stderr, "bench_game: level 1 is not live\n");
            std::abort();
        }
        return level->gameObject();
    }

    std::string data_;
    int sink_ = 0;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
    float dt_ = 1.0f / 60.0f;
    int props_ = 0;
};

void RunFrames(benchmark::State& state, Game& game) {
    uint64_t before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) game.Tick();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(gAllocations.load(std::memory_order_relaxed) - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(game.Objects());
}

void BM_GameFrame(benchmark::State& state) {
    RunFrames(state, Game::Get());
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWith1000Props(benchmark::State& state) {
    Game& game = Game::Get();
    game.AddProps(1000);
    RunFrames(state, game);
}
BENCHMARK(BM_GameFrameWith1000Props)->Unit(benchmark::kMicrosecond);

// Spawns the runner with `args` (output discarded) and waits for it; false unless it exits with 0.
bool RunRunner(const std::string& exe, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    bool ok = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0 &&
              waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ok;
}

// The runner as a player starts it: a fresh data folder, one frame, its output discarded.
void ColdStart(benchmark::State& state, const fs::path& under) {
    const std::string exe = (SelfDir() / "riddles").string();
    const std::string content = ContentDir();
    for (auto _ : state) {
        state.PauseTiming();
        std::string data = FreshFolder(under);
        state.ResumeTiming();
        if (!RunRunner(exe, {"--headless", "--seconds", "0.01", "--data-dir", data, "--content", content}))
            state.SkipWithError("the runner failed");
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(data, ec);
        state.ResumeTiming();
    }
}
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    ColdStart(state, fs::temp_directory_path());
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the data folder in memory (tmpfs), where a disk sync costs nothing: the start-up's
// own work, apart from the disk's (the saved game's syncs at the end of the run) on a busy machine.
void BM_ColdStartToFirstFrameDataInMemory(benchmark::State& state) {
    std::error_code ec;
    if (!fs::is_directory("/dev/shm", ec)) {
        state.SkipWithError("no /dev/shm here");
        return;
    }
    ColdStart(state, "/dev/shm");
}
BENCHMARK(BM_ColdStartToFirstFrameDataInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under both: the runner spawned with --help (exec, the dynamic loader, static
// initialisers, option parsing, exit). What the cold start takes above it is the game's own.
void BM_ProcessFloor(benchmark::State& state) {
    const std::string exe = (SelfDir() / "riddles").string();
    for (auto _ : state) {
        if (!RunRunner(exe, {"--help"})) state.SkipWithError("the runner failed");
    }
}
BENCHMARK(BM_ProcessFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
