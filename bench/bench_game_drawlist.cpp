// Cost of building the draw list, as the render stage does each frame in the window: the shipped
// scene with the level that draws the most items live, its hint showing and the game screen
// over it; and the same with every screen and popup of the interface opened at once on top, the
// most a frame could ever draw. The level is chosen at start-up by building each level's list.
// Run from the repository root (or set RIDDLES_CONTENT):
//   bench_game_drawlist --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/DrawList.hpp"
#include "engine/Image.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/UIController.hpp"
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

// Opens the level and shows its first hint, as a player asking for one sees it.
void OpenLevel(int n) {
    game::GameController& gc = *game::GameController::Instance;
    gc.LoadLevel(n);
    world->Step();
    if (game::Level* level = gc.currentLevel.Get()) level->ShowHint();
    world->StepSeconds(0.5);
}

size_t ItemsNow() {
    engine::DrawList list;
    engine::BuildDrawList(world->scene(), list);
    return list.size();
}

void BM_DrawList(benchmark::State& state) {
    engine::DrawList list;
    for (auto _ : state) {
        engine::BuildDrawList(world->scene(), list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["items"] = static_cast<double>(list.size());
}

void OpenEveryScreen() {
    for (game::BaseUI* screen : world->scene().FindObjectsOfType<game::BaseUI>(true))
        if (engine::SceneObject* c = screen->container.Get()) c->SetActive(true);
    game::UIController& ui = *game::UIController::Instance;
    for (engine::Image* cover : {ui._panelPopup.Get(), ui.fadeScreenImage.Get()}) {
        if (!cover) continue;
        cover->gameObject()->SetActive(true);
        cover->color.a = 0.5f;
    }
    world->Step(2);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleFallback(false);
    const std::string root = engine::Resources::Root();
    auto w = std::make_unique<engine::testing::TestWorld>(60.0f);
    world = w.get();
    w->UseContent(root);
    w->SetScreenSize(1080, 1920);
    game::RegisterGameTypes(engine::Registry::Instance());
    game::LocalStorage::SetFirstOpen(false);
    if (!w->scene().Load("Scenes/Game")) return 1;
    w->StepSeconds(7.05);  // past the loading screen
    game::UIController::Instance->mainMenu->OnClose();

    int busiest = 0;
    size_t most = 0;
    for (int n : LevelFilesPresent(root)) {
        OpenLevel(n);
        if (size_t items = ItemsNow(); items > most) {
            most = items;
            busiest = n;
        }
    }
    if (busiest == 0) return 1;
    OpenLevel(busiest);
    std::printf("busiest level: %d (%zu items with the game screen, %zu objects in the scene)\n", busiest,
                ItemsNow(), w->scene().ObjectCount());

    benchmark::RegisterBenchmark("DrawList/BusiestLevel", BM_DrawList)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    OpenEveryScreen();
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("DrawList/BusiestLevelEveryScreenOpen", BM_DrawList)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    w.reset();
    return 0;
}
