// Cost of one frame of the engine core: 1,000 active components with a trivial Update and 200
// routines waiting on WaitForSeconds.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/Core.hpp"
#include "engine/testing/TestWorld.hpp"

namespace {

struct Trivial : engine::Behaviour {
    int n = 0;
    void Update() override { ++n; }
};

struct Waiter : engine::Behaviour {
    engine::Routine Loop() {
        for (;;) co_await engine::WaitForSeconds(1000.0f);
    }
};

void BM_Tick(benchmark::State& state) {
    engine::Log::SetConsoleFallback(false);
    engine::testing::TestWorld world(60.0f);
    for (int i = 0; i < 1000; ++i) world.Create(fmt::format("C{}", i))->AddComponent<Trivial>();
    for (int i = 0; i < 200; ++i) {
        auto* w = world.Create(fmt::format("W{}", i))->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    world.Step();
    for (auto _ : state) world.engine().Tick(world.dt());
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
