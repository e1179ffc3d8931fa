// Advancing many simultaneous position tweens by one frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Core.hpp"
#include "engine/TweenShortcuts.hpp"

namespace {

// Objects and tweens are created before the timed loop, so their setup cost stays out of the
// measurement and each iteration times one Advance over the same set.
void BM_AdvancePositionTweens(benchmark::State& state) {
    engine::Log::SetConsoleFallback(false);
    engine::Engine engine;
    auto& tweens = engine.Get<engine::TweenManager>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        std::string name = "mover";
        name += std::to_string(i);
        engine::Transform* t = engine.scene().CreateObject(name)->transform();
        // Endless yoyo loops: every frame measured moves every tween.
        engine::DOMove(t, {static_cast<float>(i), 5, 0}, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    // One item is one tween advanced once: with Arg(1000), each iteration adds 1000 items, so the
    // reported rate reads as tweens per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvancePositionTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
