// Cost of turning the shipped scene into objects, in the two steps a start-up takes:
//   - compiling `Scenes/Game.json` (its text held in memory) with every file it places: the
//     placed files are read (from the page cache) and parsed inside the compile, as at start-up;
//   - reading and parsing those same files alone, so that what the compile adds is the difference;
//   - instantiating the compiled scene into a fresh scene (objects, components, fields,
//     references; then the game's own Awake and OnEnable, which the engine runs before it returns).
//   bench_game_compile --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// Named bench_game* so that it links the game: the scene's components are the game's types.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/DataCodec.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Template.hpp"
#include "engine/testing/TestWorld.hpp"
#include "game/Utils/GameTypes.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace {

using engine::Template;
using engine::data::Json;

struct SceneText {
    std::string text;
    std::vector<std::string> placed;  // resource paths of every file the scene places, nested ones too
};

void CollectPlaced(const Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (auto t = j.find("template"); t != j.end() && t->is_string()) {
            const std::string path = t->get<std::string>();
            std::string text;
            if (engine::Resources::ReadText(path, text)) {
                out.push_back(path);
                CollectPlaced(engine::data::ParseContent(text), out);
            }
        }
        for (const auto& [key, value] : j.items()) CollectPlaced(value, out);
    } else if (j.is_array()) {
        for (const Json& v : j) CollectPlaced(v, out);
    }
}

// A world with the game's types registered and the repository's content, set up once.
engine::testing::TestWorld& World() {
    static std::unique_ptr<engine::testing::TestWorld> world = [] {
        engine::Log::SetConsoleFallback(false);
        auto w = std::make_unique<engine::testing::TestWorld>(60.0f);
        game::RegisterGameTypes(engine::Registry::Instance());
        game::LocalStorage::SetFirstOpen(false);
        return w;
    }();
    return *world;
}

const SceneText& Scene() {
    static const SceneText scene = [] {
        World();
        SceneText s;
        if (!engine::Resources::ReadText("Scenes/Game", s.text)) return s;
        CollectPlaced(engine::data::ParseContent(s.text), s.placed);
        return s;
    }();
    return scene;
}

void BM_CompileShippedScene(benchmark::State& state) {
    const SceneText& scene = Scene();
    std::string error;
    size_t objects = 0;
    for (auto _ : state) {
        auto t = Template::Compile(scene.text, "Scenes/Game.json", true, &error);
        if (!t) {
            state.SkipWithError(error.c_str());
            return;
        }
        objects = t->objectCount();
        benchmark::DoNotOptimize(t);
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["placedFiles"] = static_cast<double>(scene.placed.size());
}
BENCHMARK(BM_CompileShippedScene)->Unit(benchmark::kMillisecond);

// What the compile above spends reading and parsing (and freeing) the documents.
void BM_ReadAndParseTheSceneFiles(benchmark::State& state) {
    const SceneText& scene = Scene();
    for (auto _ : state) {
        Json doc = engine::data::ParseContent(scene.text);
        benchmark::DoNotOptimize(doc);
        for (const std::string& path : scene.placed) {
            std::string text;
            engine::Resources::ReadText(path, text);
            Json placed = engine::data::ParseContent(text);
            benchmark::DoNotOptimize(placed);
        }
    }
}
BENCHMARK(BM_ReadAndParseTheSceneFiles)->Unit(benchmark::kMillisecond);

void BM_InstantiateShippedScene(benchmark::State& state) {
    const SceneText& scene = Scene();
    std::string error;
    auto t = Template::Compile(scene.text, "Scenes/Game.json", true, &error);
    if (!t) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Scene& live = World().scene();
    for (auto _ : state) {
        state.PauseTiming();
        live.Clear();
        state.ResumeTiming();
        if (!t->InstantiateScene(live)) {
            state.SkipWithError("the scene did not instantiate");
            return;
        }
    }
    live.Clear();
    state.counters["objects"] = static_cast<double>(t->objectCount());
    state.counters["components"] = static_cast<double>(t->componentCount());
}
BENCHMARK(BM_InstantiateShippedScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
