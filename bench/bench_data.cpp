// Data layer costs: instantiating a 200-object, 600-component template against parsing its JSON
// text, compiling it, reading and parsing the content the game reads at start-up, and the SQLite
// preferences store's committed write and read.
//   bench_data --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/DataCodec.hpp"
#include "engine/Prefs.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Template.hpp"
#include "engine/testing/TestWorld.hpp"

namespace {

using namespace engine;

// The values are spelled out because the JSON carries the number: LevelJson writes "type" as 1,
// the value of Move here.
enum class Kind { Show = 0, Move = 1, Wait = 4 };

// An element of BenchActions::actions rather than a component, so it has no Behaviour base. The
// names given in Describe must match the keys LevelJson writes for an action.
struct BenchAction {
    Kind type = Kind::Show;
    Ref<Transform> targetObj;
    float actionDuration = 0;
    std::vector<Ref<SceneObject>> shows;
    Event<> completed;
    static void Describe(TypeBuilder<BenchAction>& t) {
        t.Field("type", &BenchAction::type);
        t.Field("targetObj", &BenchAction::targetObj);
        t.Field("actionDuration", &BenchAction::actionDuration);
        t.Field("shows", &BenchAction::shows);
        t.Field("completed", &BenchAction::completed);
    }
};

class BenchRenderer : public Behaviour {
public:
    AssetPtr<Sprite> sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    static void Describe(TypeBuilder<BenchRenderer>& t) {
        t.Field("sprite", &BenchRenderer::sprite);
        t.Field("color", &BenchRenderer::color);
        t.Field("sortingOrder", &BenchRenderer::sortingOrder);
        t.Field("flipX", &BenchRenderer::flipX);
    }
};

class BenchMover : public Behaviour {
public:
    Vector3 target;
    float speed = 1;
    Ref<Transform> follow;
    std::vector<Vector3> points;
    std::string label;
    // Empty on purpose of measurement: it exists to be named by the "completed" events in
    // LevelJson, which target a BenchMover and the method "Go".
    void Go() {}
    static void Describe(TypeBuilder<BenchMover>& t) {
        t.Field("target", &BenchMover::target);
        t.Field("speed", &BenchMover::speed);
        t.Field("follow", &BenchMover::follow);
        t.Field("points", &BenchMover::points);
        t.Field("label", &BenchMover::label);
        t.Method("Go", &BenchMover::Go);
    }
};

class BenchActions : public Behaviour {
public:
    bool isFinalStep = false;
    std::vector<BenchAction> actions;
    Event<> actionsCompleted;
    // Left out of Describe, so it is runtime state that Awake counts and not a field of the
    // template.
    int awakened = 0;
    void Awake() override { ++awakened; }
    static void Describe(TypeBuilder<BenchActions>& t) {
        t.Field("isFinalStep", &BenchActions::isFinalStep);
        t.Field("actions", &BenchActions::actions);
        t.Field("actionsCompleted", &BenchActions::actionsCompleted);
    }
};

// Runs in the Fixture constructor ahead of Template::Compile. The strings are the type names
// LevelJson puts in each component's "type", so a renamed class needs both places changed.
void Register() {
    Registry& r = Registry::Instance();
    RegisterEngineTypes(r);
    r.Register<BenchAction>("BenchAction");
    r.Register<BenchRenderer, Behaviour>("BenchRenderer");
    r.Register<BenchMover, Behaviour>("BenchMover");
    r.Register<BenchActions, Behaviour>("BenchActions");
}

// A level-like tree of 200 objects: a root, 19 groups and 180 items (10 in each of the first 18
// groups), 3 components on each object, references between siblings.
std::string LevelJson() {
    using nlohmann::ordered_json;
    // Builds one object without children. The index i varies the values: for i = 10 the position
    // is (5, -2.5, 0), the z angle 10, the sprite "Item_3", the sorting order 10 and flipX true.
    // The sibling string goes into each reference the three components hold.
    auto node = [](const std::string& name, const std::string& sibling, int i) {
        // ordered_json keeps keys in insertion order, so "type" comes first in each component's
        // text; the default nlohmann::json would sort the keys.
        ordered_json n;
        n["name"] = name;
        n["transform"] = {{"localPosition", {i * 0.5, -i * 0.25, 0}},
                          {"localEulerAngles", {0, 0, i % 360}},
                          {"localScale", {1, 1, 1}}};
        ordered_json renderer = {{"type", "BenchRenderer"},
                                 {"sprite", "Item_" + std::to_string(i % 7)},
                                 {"color", {1, 0.5, 0.25, 1}},
                                 {"sortingOrder", i},
                                 {"flipX", i % 2 == 0}};
        ordered_json mover = {{"type", "BenchMover"},
                              {"target", {1, 2, 0}},
                              {"speed", 2.5},
                              {"follow", {{"ref", sibling}}},
                              {"points", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}},
                              {"label", "item " + std::to_string(i)}};
        // Brace depth matters here: nlohmann makes an object of a list whose elements are all
        // pairs starting with a string, and an array of other lists. So {{"ref", sibling}} is one
        // object, and the extra braces in "shows" and "completed" make an array holding one
        // object.
        ordered_json action = {
            {"type", 1},
            {"targetObj", {{"ref", sibling}}},
            {"actionDuration", 0.5},
            {"shows", {{{"ref", sibling}}}},
            {"completed", {{{"target", {{"ref", sibling}, {"component", "BenchMover"}}}, {"method", "Go"}}}}};
        ordered_json actions = {
            {"type", "BenchActions"},
            {"isFinalStep", false},
            {"actions", {action, action}},
            {"actionsCompleted", {{{"target", {{"ref", sibling}}}, {"method", "SetActive"}, {"arg", true}}}}};
        n["components"] = {renderer, mover, actions};
        return n;
    };
    ordered_json root = node("Level_1", "", 0);
    root["children"] = ordered_json::array();
    // Numbers the objects in creation order, with the root as 0: Group_0 is 1, its items are 2 to
    // 11, Group_1 is 12, and the last group is 199, which makes 200 objects.
    int i = 1;
    for (int g = 0; g < 19; ++g) {
        std::string group = "Group_" + std::to_string(g);
        // The last group stays empty: 18 groups of 11 objects give 198, and this group and the
        // root bring the total to the 200 that Fixture checks.
        const int items = g < 18 ? 10 : 0;
        // A group refers to its first item; the empty group has none, so it refers to itself.
        ordered_json gn = node(group, items ? group + "/Item_0" : group, i++);
        gn["children"] = ordered_json::array();
        for (int k = 0; k < items; ++k) {
            // The modulo closes the ring: Item_0 names Item_1, and Item_9 names Item_0 instead of
            // an Item_10 that is never created. The 10 has to stay equal to the item count above.
            std::string other = group + "/Item_" + std::to_string((k + 1) % 10);
            gn["children"].push_back(node("Item_" + std::to_string(k), other, i++));
        }
        // push_back copies gn, so the group is added only once its children are complete.
        root["children"].push_back(gn);
    }
    return root.dump(2);
}

// Holds the generated text and the template compiled from it, for the benchmarks that use the
// 200-object tree. A failed compile throws, so tmpl is set in any Fixture that gets built.
struct Fixture {
    Fixture() {
        Register();
        text = LevelJson();
        std::string error;
        tmpl = Template::Compile(text, "Levels/Bench.json", false, &error);
        if (!tmpl) throw std::runtime_error(error);
        // Keeps the counts in the instantiation benchmark's name true if LevelJson is changed.
        if (tmpl->objectCount() != 200 || tmpl->componentCount() != 600)
            throw std::runtime_error("wrong template size");
    }
    std::string text;
    std::shared_ptr<Template> tmpl;
};

// Built on the first call and then shared. The benchmarks call it before their timing loop, so
// generating and compiling the level is not part of a measured time.
Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_JsonParseOfTheTemplateFile(benchmark::State& state) {
    const std::string& text = Shared().text;
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    // The library expects the total over all iterations, from which it reports bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseOfTheTemplateFile)->Unit(benchmark::kMicrosecond);

// The same text through the content reader templates are compiled with (same Json, same errors).
void BM_ContentParseOfTheTemplateFile(benchmark::State& state) {
    const std::string& text = Shared().text;
    for (auto _ : state) {
        auto j = data::ParseContent(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ContentParseOfTheTemplateFile)->Unit(benchmark::kMicrosecond);

// The template is compiled beforehand and the engine is made outside the loop, so the timed part
// is Instantiate alone.
void BM_InstantiateTemplate200Objects600Components(benchmark::State& state) {
    Fixture& f = Shared();
    Engine engine;
    Scene& scene = engine.scene();
    for (auto _ : state) {
        SceneObject* root = f.tmpl->Instantiate(scene);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        // Destroyed with the clock stopped, so that teardown is not counted and each iteration
        // does not add another 200 objects to the scene.
        scene.DestroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate200Objects600Components)->Unit(benchmark::kMicrosecond);

// Measures the whole way from text to template, and releasing the result, since t dies at the end
// of each iteration. Fixture has already compiled the same text and would have thrown on an error,
// so the result is not checked here.
void BM_CompileTemplateFromText(benchmark::State& state) {
    const std::string& text = Shared().text;
    for (auto _ : state) {
        std::string error;
        auto t = Template::Compile(text, "Levels/Bench.json", false, &error);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_CompileTemplateFromText)->Unit(benchmark::kMicrosecond);

// The files the game reads to start: the scene and every file it places (and they place), from
// the repository's content.
struct StartupContent {
    // Walks the files breadth first. The queue is both the work list and the record of what was
    // found: parsing one file appends the files it places, and the loop ends when no file adds a
    // new one.
    StartupContent() {
        testing::DefaultContentToRepository();
        std::vector<std::string> queue{"Scenes/Game"};
        // Goes by index because Placed appends to the queue during the loop, and a reallocation
        // would invalidate iterators.
        for (size_t i = 0; i < queue.size(); ++i) {
            std::string text, error;
            if (!Resources::ReadText(queue[i], text, &error)) throw std::runtime_error(error);
            Placed(data::ParseContent(text), queue);
            // Counted before the move on the next line, which leaves text without a dependable
            // size.
            bytes += text.size();
            texts.push_back(std::move(text));
        }
        paths = std::move(queue);
        if (paths.size() < 2) throw std::runtime_error("the scene places no file");
    }
    // Searches the document at every depth for objects with a string "template" member. A path
    // already queued is skipped, so a file placed twice is read once, and files that place each
    // other do not loop forever.
    static void Placed(const data::Json& j, std::vector<std::string>& queue) {
        if (j.is_object()) {
            if (auto t = j.find("template");
                t != j.end() && t->is_string() &&
                std::find(queue.begin(), queue.end(), t->get<std::string>()) == queue.end())
                queue.push_back(t->get<std::string>());
        }
        if (j.is_structured())
            for (const auto& v : j) Placed(v, queue);
    }
    // Bytes are scaled by the iterations to give a rate; "files" and "KB" describe one pass over
    // the set and stay the same however long the benchmark runs.
    void Count(benchmark::State& state) const {
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
        state.counters["files"] = static_cast<double>(paths.size());
        state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
    }
    std::vector<std::string> paths;
    std::vector<std::string> texts;
    size_t bytes = 0;
};

const StartupContent& Startup() {
    static StartupContent c;
    return c;
}

// One iteration reads the whole set. The constructor behind Startup has read the same paths
// before, so this is not the cost of a first read from a cold disk.
void BM_StartupContentRead(benchmark::State& state) {
    const StartupContent& c = Startup();
    for (auto _ : state) {
        for (const std::string& path : c.paths) {
            std::string text;
            Resources::ReadText(path, text);
            benchmark::DoNotOptimize(text);
        }
    }
    c.Count(state);
}
BENCHMARK(BM_StartupContentRead)->Unit(benchmark::kMicrosecond);

// Each text parsed and freed, as the compiler does with each document.
void ParseEach(benchmark::State& state, data::Json (*parse)(const std::string&)) {
    const StartupContent& c = Startup();
    for (auto _ : state) {
        for (const std::string& text : c.texts) {
            auto j = parse(text);
            benchmark::DoNotOptimize(j);
        }
    }
    c.Count(state);
}

void BM_StartupContentParse(benchmark::State& state) {
    ParseEach(state, data::ParseContent);
}
BENCHMARK(BM_StartupContentParse)->Unit(benchmark::kMicrosecond);

// Text and document are released before the next file is read, so one file's data is held at a
// time.
void BM_StartupContentReadAndParse(benchmark::State& state) {
    const StartupContent& c = Startup();
    for (auto _ : state) {
        for (const std::string& path : c.paths) {
            std::string text;
            Resources::ReadText(path, text);
            auto j = data::ParseContent(text);
            benchmark::DoNotOptimize(j);
        }
    }
    c.Count(state);
}
BENCHMARK(BM_StartupContentReadAndParse)->Unit(benchmark::kMicrosecond);

// The library's own reader on the same texts, for scale.
void BM_StartupContentParseByLibrary(benchmark::State& state) {
    ParseEach(state, data::ParseContentByLibrary);
}
BENCHMARK(BM_StartupContentParseByLibrary)->Unit(benchmark::kMicrosecond);

// Points the process-wide Prefs at a SQLite store in a temporary folder for the lifetime of the
// object. The process id in the name keeps two concurrent runs apart, and the keys are built here
// so that making strings is not timed.
struct PrefsFolder {
    PrefsFolder() {
        path = (std::filesystem::temp_directory_path() / ("riddles-bench-" + std::to_string(::getpid())))
                   .string();
        std::filesystem::create_directories(path);
        if (!Prefs::OpenSqlite(path)) throw std::runtime_error("cannot open the SQLite store");
        for (int i = 0; i < 1000; ++i) keys.push_back("LevelStatusKey" + std::to_string(i));
    }
    ~PrefsFolder() {
        // Prefs is switched away from the store before its folder is deleted. The error_code
        // overload reports a failed removal without throwing, which a destructor must not do.
        Prefs::UseMemory();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
    std::vector<std::string> keys;
};

// Cycles through the 1000 keys while the value keeps rising: step 1000 returns to the first key
// and writes 1000 over 0, so a later round does not just repeat the stored value.
void BM_PrefsSetIntSqliteCommitted(benchmark::State& state) {
    PrefsFolder folder;
    size_t i = 0;
    for (auto _ : state) {
        Prefs::SetInt(folder.keys[i % folder.keys.size()], static_cast<int>(i));
        ++i;
    }
}
BENCHMARK(BM_PrefsSetIntSqliteCommitted)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetIntSqlite(benchmark::State& state) {
    PrefsFolder folder;
    // Every key is written before timing starts, so the timed reads look up existing entries
    // rather than falling back to -1.
    for (size_t k = 0; k < folder.keys.size(); ++k) Prefs::SetInt(folder.keys[k], static_cast<int>(k));
    size_t i = 0;
    int64_t sum = 0;
    for (auto _ : state) {
        sum += Prefs::GetInt(folder.keys[i % folder.keys.size()], -1);
        ++i;
    }
    // Uses the sum, so the compiler cannot drop the reads' results as unneeded.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PrefsGetIntSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
