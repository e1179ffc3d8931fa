// Cost of building the draw list, as the render stage does each frame in the window: the shipped
// scene with the level that draws the most items live, its hint showing and the game screen
// over it; and the same with every screen and popup of the interface opened at once on top, the
// most a frame could ever draw. The level is chosen at start-up by building each level's list.
// Run from the repository root (or set RIDDLES_CONTENT):
//   bench_game_drawlist --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "GameBench.hpp"
#include "engine/DrawList.hpp"
#include "engine/Image.hpp"
#include "engine/Resources.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/UIController.hpp"

namespace {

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

// Idempotent: each repetition of the benchmark asks again.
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

void BM_DrawList(benchmark::State& state) {
    if (state.range(0) == 1) OpenEveryScreen();
    engine::DrawList list;
    for (auto _ : state) {
        engine::BuildDrawList(world->scene(), list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["items"] = static_cast<double>(list.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = gamebench::ContentRoot();
    auto w = gamebench::StartPastLoading(root);
    if (!w) return 1;
    world = w.get();
    game::UIController::Instance->mainMenu->OnClose();

    int busiest = 0;
    size_t most = 0;
    for (int n : gamebench::LevelFilesPresent(root)) {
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

    // In this order: the second opens every screen for good.
    benchmark::RegisterBenchmark("DrawList/BusiestLevel", BM_DrawList)->Arg(0)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DrawList/BusiestLevelEveryScreenOpen", BM_DrawList)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    w.reset();
    return 0;
}
