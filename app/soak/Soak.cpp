// The soak: the game, from a first launch, under random gestures (fixed seeds) for thousands of
// game seconds, with the simulated services answering by themselves as in the runner. Most
// gestures tap a button that is on screen at that moment, so that every screen and popup is
// reached; the rest tap or drag anywhere. Nothing may crash or trip a sanitizer, and memory must
// stay flat. The gestures are written down as a pointer script, which the runner then replays on
// a saved game of its own; that saved game must open cleanly afterwards.
//
// RIDDLES_SOAK_SECONDS and RIDDLES_SOAK_SEED change the length and the seed; RIDDLES_RUNNER names
// the runner (the replay is skipped without it).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>

#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/LineRenderer.hpp"
#include "engine/PointerScript.hpp"
#include "engine/Random.hpp"
#include "engine/Screen.hpp"
#include "engine/ScreenPoints.hpp"
#include "game/Hint/DraggingHint.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/tests/GameFixture.hpp"
#include "sdk/Sandbox.hpp"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace game::testing {
namespace {

size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

std::string PathOf(const engine::SceneObject& o) {
    std::string path;
    for (const engine::Transform* t = o.transform(); t; t = t->parent())
        path = "/" + t->gameObject()->name() + path;
    return path;
}

// Whether a screen or popup is open: its container (or, without one, its object) is on.
bool IsShown(const BaseUI& screen) {
    const engine::SceneObject* o = screen.container ? screen.container.Get() : screen.gameObject();
    return o && o->activeInHierarchy();
}

std::optional<engine::Vector2> OnScreen(engine::Scene& scene, const engine::Ref<engine::SceneObject>& o) {
    if (!o) return std::nullopt;
    return engine::ScreenPositionOf(scene, PathOf(*o.Get()), engine::Camera::main());
}

// The live level's next correct move: a tap on the hint's object, or a drag of it to where the
// hint leads (its destination, or the end of its line). Nullopt without a level or a hint step.
std::optional<std::pair<engine::Vector2, std::optional<engine::Vector2>>> NextMove(engine::Scene& scene) {
    GameController* gc = GameController::Instance.Get();
    Level* level = gc ? gc->currentLevel.Get() : nullptr;
    if (!level || level->isWin || level->isLose || level->CurrentHintStep < 0 ||
        level->CurrentHintStep >= static_cast<int>(level->hints.size()))
        return {};
    Hint* hint = level->hints[static_cast<size_t>(level->CurrentHintStep)].Get();
    if (!hint) return {};
    auto from = OnScreen(scene, hint->targetObject);
    if (!from) return {};
    auto* drag = dynamic_cast<DraggingHint*>(hint);
    if (!drag) return std::make_pair(*from, std::optional<engine::Vector2>());
    std::optional<engine::Vector2> to = OnScreen(scene, hint->targetDestination);
    engine::LineRenderer* line = drag->lineRenderer.Get();
    if (!to && line && line->positionCount() > 0 && engine::Camera::main()) {
        engine::Vector3 end = line->GetPosition(line->positionCount() - 1);
        if (!line->useWorldSpace) end = line->transform()->TransformPoint(end);
        engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(end);
        to = engine::Vector2{p.x, p.y};
    }
    if (!to) return {};
    return std::make_pair(*from, to);
}

class Soak : public GameTest {};

TEST_F(Soak, RandomGesturesOverEveryScreenKeepMemoryFlatAndTheSavedGameOpens) {
    const double seconds = EnvNumber("RIDDLES_SOAK_SECONDS", 2000);
    const auto seed = static_cast<uint64_t>(EnvNumber("RIDDLES_SOAK_SEED", 22));
    engine::testing::TempFolder data;
    ASSERT_TRUE(engine::Prefs::OpenSqlite(data.path()));
    sdk::SandboxSettings sandbox;
    sandbox.contentPath = engine::Resources::Root();
    sdk::Sandbox::Enable(seed, sandbox);
    engine::Random::InitState(seed);
    Launch();

    std::mt19937_64 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const double w = engine::Screen::width, h = engine::Screen::height;
    std::string script;
    std::vector<engine::PointerScript> running;
    std::map<std::string, int> reached;
    size_t gestures = 0, onButtons = 0, onMoves = 0;
    double next = 8.0;  // past the loading screen
    // Heap and object counts, sampled every 100 s after a warm-up: the later ones must not climb.
    std::vector<std::pair<size_t, size_t>> samples;
    while (engine::Time::unscaledTimeAsDouble < seconds) {
        const double now = engine::Time::unscaledTimeAsDouble + world->dt();
        if (now >= next) {
            char line[160];
            const double pick = uniform(0, 1);
            std::vector<engine::Vector2> buttons;
            // A third of the time the level's next correct move, as its hint would show it, so
            // that levels are won and the screens after a win are reached too.
            std::optional<std::pair<engine::Vector2, std::optional<engine::Vector2>>> move;
            if (pick < 0.3) move = NextMove(world->scene());
            if (move && !move->second) {
                std::snprintf(line, sizeof line, "%.4f tap %.2f %.2f", next, move->first.x, move->first.y);
            } else if (move) {
                std::snprintf(line, sizeof line, "%.4f drag %.2f %.2f %.2f %.2f 0.6", next, move->first.x,
                              move->first.y, move->second->x, move->second->y);
            } else if (pick < 0.65) {
                for (engine::Button* b : world->scene().FindObjectsOfType<engine::Button>())
                    if (b->IsInteractable())
                        if (auto at = engine::ScreenPositionOf(world->scene(), PathOf(*b->gameObject()),
                                                               engine::Camera::main()))
                            buttons.push_back(*at);
            }
            if (move) {
                ++onMoves;
            } else if (!buttons.empty()) {
                auto at = buttons[static_cast<size_t>(uniform(0, static_cast<double>(buttons.size())))];
                std::snprintf(line, sizeof line, "%.4f tap %.2f %.2f", next, at.x, at.y);
                ++onButtons;
            } else if (pick < 0.85) {
                std::snprintf(line, sizeof line, "%.4f tap %.2f %.2f", next, uniform(0, w), uniform(0, h));
            } else {
                std::snprintf(line, sizeof line, "%.4f drag %.2f %.2f %.2f %.2f %.2f", next, uniform(0, w),
                              uniform(0, h), uniform(0, w), uniform(0, h), uniform(0.05, 1.0));
            }
            std::string error;
            auto one = engine::PointerScript::Parse(line, error);
            ASSERT_TRUE(one) << line << ": " << error;
            running.push_back(std::move(*one));
            script += std::string(line) + "\n";
            ++gestures;
            next += uniform(0.15, 1.2);
        }
        for (engine::PointerScript& s : running) {
            std::string error;
            ASSERT_TRUE(s.Feed(now, error)) << error;
        }
        std::erase_if(running, [](const engine::PointerScript& s) { return s.Finished(); });
        world->Step();
        for (const BaseUI* screen : world->scene().FindObjectsOfType<BaseUI>(true))
            if (IsShown(*screen)) ++reached[screen->gameObject()->name()];
        if (engine::Time::frameCount % 6000 == 0 && engine::Time::unscaledTimeAsDouble > 300)
            samples.emplace_back(HeapBytes(), engine::Object::LiveCount());
    }
    std::string coverage;
    for (const auto& [name, frames] : reached) coverage += " " + name + "=" + std::to_string(frames);
    std::printf("soak: %.0f s, %zu gestures (%zu on buttons, %zu level moves), frames on screen:%s\n",
                seconds, gestures, onButtons, onMoves, coverage.c_str());
    for (const char* must : {"GamePlay", "SelectLevel", "Win"})
        EXPECT_TRUE(reached.count(must)) << must << coverage;

    ASSERT_GE(samples.size(), 4u);
    const size_t half = samples.size() / 2;
    size_t firstHeap = 0, firstObjects = 0, lastHeap = 0, lastObjects = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        auto& [heap, objects] = samples[i];
        (i < half ? firstHeap : lastHeap) = std::max(i < half ? firstHeap : lastHeap, heap);
        (i < half ? firstObjects : lastObjects) = std::max(i < half ? firstObjects : lastObjects, objects);
    }
    std::printf("soak: heap peak %zu then %zu bytes, objects peak %zu then %zu\n", firstHeap, lastHeap,
                firstObjects, lastObjects);
    EXPECT_LE(lastHeap, firstHeap + firstHeap / 4 + (4u << 20)) << "the heap grows";
    EXPECT_LE(lastObjects, firstObjects + firstObjects / 4 + 200) << "objects pile up";
    engine::Prefs::UseMemory();

    // The same gestures through the runner, on a saved game of its own, which must open afterwards.
    const char* runner = std::getenv("RIDDLES_RUNNER");
    if (!runner || !*runner)
        GTEST_SKIP() << "RIDDLES_RUNNER is not set: the replay through the runner is skipped";
    const std::string scriptFile = data.Write("soak.txt", script);
    const std::string save = data.path() + "/runner-save";
    const std::string run = std::string("'") + runner + "' --headless --seconds " + std::to_string(seconds) +
                            " --seed " + std::to_string(seed) + " --data-dir '" + save + "' --script '" +
                            scriptFile + "' > '" + data.path() + "/run.log' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0) << run;
    const std::string reopen = std::string("'") + runner + "' --headless --seconds 1 --data-dir '" + save +
                               "' --dump-prefs > '" + data.path() + "/reopen.log' 2>&1";
    ASSERT_EQ(std::system(reopen.c_str()), 0) << reopen;
    const std::string log = ReadText(data.path() + "/reopen.log");
    EXPECT_NE(log.find("LevelStatusKey0="), std::string::npos) << log;
    EXPECT_EQ(log.find("Prefs:"), std::string::npos) << log;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((save + "/prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
}  // namespace game::testing
