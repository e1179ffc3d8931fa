// Cost of loading each level present in the content, as the game does it between two levels:
// the live level destroyed, the next template loaded and instantiated, and its first frame.
// One benchmark per level file; run from the repository root (or set RIDDLES_CONTENT):
//   bench_game_levels --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/GameController/GameController.hpp"
#include "game/Utils/GameTypes.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace {

std::vector<int> LevelFilesPresent(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<int> found;
    const std::regex name(R"(Level_([0-9]+)\.json)");
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(root) / "Levels", ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) found.push_back(std::stoi(m[1].str()));
    }
    std::sort(found.begin(), found.end());
    return found;
}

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
    engine::Log::SetConsoleFallback(false);
    const std::string root = engine::Resources::Root();
    auto w = std::make_unique<engine::testing::TestWorld>(60.0f);
    world = w.get();
    w->UseContent(root);
    game::RegisterGameTypes(engine::Registry::Instance());
    game::LocalStorage::SetFirstOpen(false);
    if (!w->scene().Load("Scenes/Game")) return 1;
    w->StepSeconds(7.05);  // past the loading screen
    for (int n : LevelFilesPresent(root))
        benchmark::RegisterBenchmark("LoadLevel", BM_LoadLevel)->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    w.reset();
    return 0;
}
