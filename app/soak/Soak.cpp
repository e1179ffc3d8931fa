// The soak: the game, from a first launch, under random gestures (fixed seeds) for thousands of
// game seconds, with the simulated services answering by themselves as in the runner, and the
// network lost for a while now and then. Part of the gestures play the level's next correct move,
// part tap a button a tap can reach at that moment (what lies on the open screen or popup), part
// steer through the doors between screens toward the screen opened least so far, and the rest tap
// or drag anywhere; every screen and popup must be reached (with the default length and seed
// each is; a shorter run or another seed may miss one, and the failure names it). Nothing may
// crash or trip a sanitizer, and memory must stay flat. The gestures are written down as a
// pointer script, which the runner then replays on a saved game of its own; that saved game must
// open cleanly afterwards.
//
// RIDDLES_SOAK_SECONDS and RIDDLES_SOAK_SEED change the length and the seed; RIDDLES_RUNNER names
// the runner (the replay is skipped without it).
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/EventSystem.hpp"
#include "engine/LineRenderer.hpp"
#include "engine/Log.hpp"
#include "engine/PointerScript.hpp"
#include "engine/Random.hpp"
#include "engine/Screen.hpp"
#include "engine/ScreenPoints.hpp"
#include "engine/testing/KilledChild.hpp"
#include "game/GameController/LevelState.hpp"
#include "game/Hint/DraggingHint.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/BasePopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/NoInternetPopup.hpp"
#include "game/UIController/Popup/RatePopup.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/ShopCoinPopup.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/UIController.hpp"
#include "game/UIController/Win.hpp"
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
    std::vector<const std::string*> names;
    for (const engine::Transform* t = o.transform(); t; t = t->parent())
        names.push_back(&t->gameObject()->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path.append("/").append(**it);
    return path;
}

// Whether a screen or popup is open: its object is on, and so is its container where it has one.
bool IsShown(const engine::Behaviour* ui) {
    if (!ui || !ui->gameObject()->activeInHierarchy()) return false;
    engine::SceneObject* container = nullptr;
    if (auto* screen = dynamic_cast<const BaseUI*>(ui)) container = screen->container.Get();
    if (auto* popup = dynamic_cast<const BasePopup*>(ui)) container = popup->container.Get();
    return !container || container->activeInHierarchy();
}

// The full screens, then the popups, by the names the soak reports them under.
constexpr const char* kFullScreens[] = {"menu", "grid", "level", "win"};
std::vector<std::pair<const char*, const engine::Behaviour*>> Screens() {
    const UIController* ui = UIController::Instance.Get();
    if (!ui) return {};
    return {{"menu", ui->mainMenu.Get()},
            {"grid", ui->selectLevel.Get()},
            {"level", ui->gamePlay.Get()},
            {"win", ui->win.Get()},
            {"shop", ui->shopPopup.Get()},
            {"wheel", ui->spinPopup.Get()},
            {"daily", ui->dailyPopup.Get()},
            {"rooms", ui->roomPopup.Get()},
            {"coin shop", ui->shopCoinPopup.Get()},
            {"item offer", ui->shopUnlockPopup.Get()},
            {"rate", ui->ratePopup.Get()},
            {"ads notice", ui->alertShowAdsPopup.Get()},
            {"no internet", ui->noInternetPopup.Get()}};
}

// How often each screen was opened (a frame it is shown after one it was not) and for how many
// frames it was shown.
struct Visits {
    std::map<std::string, int> opens, frames;
    std::set<std::string> shown;

    void Look() {
        std::set<std::string> now;
        for (const auto& [name, ui] : Screens())
            if (IsShown(ui)) {
                now.insert(name);
                ++frames[name];
                if (!shown.count(name)) ++opens[name];
            }
        shown = std::move(now);
    }
    int Opens(const std::string& name) const {
        auto it = opens.find(name);
        return it == opens.end() ? 0 : it->second;
    }
    bool PopupOpen() const {
        for (const std::string& name : shown)
            if (std::find(std::begin(kFullScreens), std::end(kFullScreens), name) == std::end(kFullScreens))
                return true;
        return false;
    }
};

// The buttons between the full screens, by their names in the live scene: from the screen, the
// button on it, and where it leads. A popup is left by its close button (kCloseButtons).
struct Door {
    const char* from;
    const char* button;
    const char* to;
};
constexpr Door kDoors[] = {
    {"level", "BtnBack", "grid"},  {"level", "BtnShop", "shop"}, {"level", "BtnCoin", "coin shop"},
    {"grid", "BtnBack", "menu"},   {"menu", "BtnPlay", "level"}, {"menu", "BtnShop", "shop"},
    {"menu", "BtnDaily", "daily"}, {"menu", "BtnSpin", "wheel"}, {"menu", "BtnRoom", "rooms"},
    {"win", "BtnNext", "level"},   {"win", "BtnBack", "grid"},
};
constexpr const char* kCloseButtons[] = {"BtnClose", "BtnLoseIt", "BtnX"};

// Whether a tap at `at` reaches `button`: what the UI ray cast finds on top there is the button
// or a part of it. Buttons under an open popup are out of reach, as they are for a player.
bool Reaches(engine::Button& button, engine::Vector2 at) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(at);
    const engine::SceneObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    if (!top) return false;
    return top->transform()->IsChildOf(button.transform());  // itself included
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

// Plays with random gestures, fixed by its seed: each gesture is a pointer-script line, fed to
// the game and kept so that the runner can replay the lot.
class Player {
public:
    // `moveShare` of the gestures play the level's next move and `steerShare` head for the
    // screen opened least in `visits` (none without visits).
    Player(engine::Scene& scene, uint64_t seed, double moveShare, const Visits* visits = nullptr,
           double steerShare = 0)
        : scene_(scene),
          rng_(seed),
          moveShare_(moveShare),
          steerShare_(visits ? steerShare : 0),
          visits_(visits) {}

    // Feeds this frame's pointer events, starting a new gesture when one is due.
    void Feed(double now) {
        if (now >= next_) Start();
        for (engine::PointerScript& s : running_) {
            std::string error;
            if (!s.Feed(now, error)) ADD_FAILURE() << error;
        }
        std::erase_if(running_, [](const engine::PointerScript& s) { return s.Finished(); });
    }
    const std::string& script() const { return script_; }
    size_t gestures = 0, onButtons = 0, onMoves = 0, onDoors = 0;

private:
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

    // Every interactable button a tap can reach now, with where to tap it.
    std::vector<std::pair<engine::Button*, engine::Vector2>> ReachableButtons() {
        std::vector<std::pair<engine::Button*, engine::Vector2>> found;
        for (engine::Button* b : scene_.FindObjectsOfType<engine::Button>())
            if (b->IsInteractable())
                if (auto at =
                        engine::ScreenPositionOf(scene_, PathOf(*b->gameObject()), engine::Camera::main()))
                    if (Reaches(*b, *at)) found.emplace_back(b, *at);
        return found;
    }

    // With a popup open, its close button; else the door on the shortest way from the open full
    // screen to the screen opened least so far (ties drawn at random). Nullopt when that button
    // cannot be reached.
    std::optional<engine::Vector2> Steer() {
        const UIController* ui = UIController::Instance.Get();
        if (!ui) return std::nullopt;
        if (visits_->PopupOpen()) {
            for (const auto& [button, at] : ReachableButtons())
                if (std::find(std::begin(kCloseButtons), std::end(kCloseButtons),
                              button->gameObject()->name()) != std::end(kCloseButtons))
                    return at;
            return std::nullopt;
        }
        std::string here;
        const engine::Behaviour* screen = nullptr;
        for (const auto& [name, s] : Screens())
            if (s && s == ui->currentUI.Get() && IsShown(s)) here = name, screen = s;
        if (!screen) return std::nullopt;
        // Breadth first over the doors: the first door taken toward each screen.
        std::map<std::string, const Door*> first;
        std::vector<std::string> frontier{here};
        std::set<std::string> seen{here};
        while (!frontier.empty()) {
            std::vector<std::string> next;
            for (const std::string& from : frontier)
                for (const Door& d : kDoors)
                    if (from == d.from && seen.insert(d.to).second) {
                        first[d.to] = from == here ? &d : first[from];
                        next.push_back(d.to);
                    }
            frontier = std::move(next);
        }
        std::vector<const Door*> best;
        int least = std::numeric_limits<int>::max();
        for (const auto& [to, door] : first) {
            const int opens = visits_->Opens(to);
            if (opens < least) best.clear(), least = opens;
            if (opens == least) best.push_back(door);
        }
        if (best.empty()) return std::nullopt;
        const Door& door = *best[static_cast<size_t>(Uniform(0, static_cast<double>(best.size())))];
        for (engine::Button* b : screen->gameObject()->GetComponentsInChildren<engine::Button>())
            if (b->gameObject()->name() == door.button && b->IsInteractable())
                if (auto at =
                        engine::ScreenPositionOf(scene_, PathOf(*b->gameObject()), engine::Camera::main()))
                    if (Reaches(*b, *at)) return at;
        return std::nullopt;
    }

    void Start() {
        char line[160];
        const double pick = Uniform(0, 1);
        const double w = engine::Screen::width, h = engine::Screen::height;
        // Part of the time the level's next correct move, as its hint would show it, so that
        // levels are won and the screens after a win are reached too.
        std::optional<std::pair<engine::Vector2, std::optional<engine::Vector2>>> move;
        if (pick < moveShare_) move = NextMove(scene_);
        std::optional<engine::Vector2> door;
        if (!move && pick >= moveShare_ && pick < moveShare_ + steerShare_) door = Steer();
        std::vector<std::pair<engine::Button*, engine::Vector2>> buttons;
        if (!move && !door && pick < moveShare_ + steerShare_ + 0.35) buttons = ReachableButtons();
        if (door) {
            std::snprintf(line, sizeof line, "%.4f tap %.2f %.2f", next_, door->x, door->y);
            ++onDoors;
        } else if (move && !move->second) {
            std::snprintf(line, sizeof line, "%.4f tap %.2f %.2f", next_, move->first.x, move->first.y);
            ++onMoves;
        } else if (move) {
            std::snprintf(line, sizeof line, "%.4f drag %.2f %.2f %.2f %.2f 0.6", next_, move->first.x,
                          move->first.y, move->second->x, move->second->y);
            ++onMoves;
        } else if (!buttons.empty()) {
            auto at = buttons[static_cast<size_t>(Uniform(0, static_cast<double>(buttons.size())))].second;
            std::snprintf(line, sizeof line, "%.4f tap %.2f %.2f", next_, at.x, at.y);
            ++onButtons;
        } else if (pick < moveShare_ + steerShare_ + 0.55) {
            std::snprintf(line, sizeof line, "%.4f tap %.2f %.2f", next_, Uniform(0, w), Uniform(0, h));
        } else {
            std::snprintf(line, sizeof line, "%.4f drag %.2f %.2f %.2f %.2f %.2f", next_, Uniform(0, w),
                          Uniform(0, h), Uniform(0, w), Uniform(0, h), Uniform(0.05, 1.0));
        }
        std::string error;
        auto one = engine::PointerScript::Parse(line, error);
        if (!one) {
            ADD_FAILURE() << line << ": " << error;
            return;
        }
        running_.push_back(std::move(*one));
        script_ += std::string(line) + "\n";
        ++gestures;
        next_ += Uniform(0.15, 1.2);
    }

    engine::Scene& scene_;
    std::mt19937_64 rng_;
    double moveShare_;
    double steerShare_;
    const Visits* visits_;
    double next_ = 8.0;  // past the loading screen
    std::vector<engine::PointerScript> running_;
    std::string script_;
};

class Soak : public GameTest {
protected:
    // The game as the runner starts it: the saved game in `folder`, the services answering by
    // themselves.
    void LaunchLikeTheRunner(const std::string& folder, uint64_t seed) {
        ASSERT_TRUE(engine::Prefs::OpenSqlite(folder));
        sdk::SandboxSettings sandbox;
        sandbox.contentPath = engine::Resources::Root();
        sdk::Sandbox::Enable(seed, sandbox);
        engine::Random::InitState(seed);
        Launch();
    }
};

TEST_F(Soak, RandomGesturesOverEveryScreenKeepMemoryFlatAndTheSavedGameOpens) {
    const double seconds = EnvNumber("RIDDLES_SOAK_SECONDS", 2000);
    const auto seed = static_cast<uint64_t>(EnvNumber("RIDDLES_SOAK_SEED", 22));
    engine::testing::TempFolder data;
    LaunchLikeTheRunner(data.path(), seed);
    Visits visits;
    Player player(world->scene(), seed, 0.3, &visits, 0.1);
    // Heap and object counts, sampled every 100 s after a warm-up: the later ones must not climb.
    std::vector<std::pair<size_t, size_t>> samples;
    while (engine::Time::unscaledTimeAsDouble < seconds) {
        const double now = engine::Time::unscaledTimeAsDouble;
        // The network goes for 10 s of every 400: the offline notice and what runs without a
        // connection are played through too.
        world->SetReachable(std::fmod(now, 400.0) < 390.0);
        player.Feed(now + world->dt());
        world->Step();
        visits.Look();
        if (engine::Time::frameCount % 6000 == 0 && engine::Time::unscaledTimeAsDouble > 300) {
            world->log().Clear();  // the test's own record of the log, not the game's memory
            samples.emplace_back(HeapBytes(), engine::Object::LiveCount());
        }
    }
    world->SetReachable(true);
    const std::string script = player.script();
    std::string coverage;
    for (const auto& [name, ui] : Screens())
        coverage += fmt::format(" {}={}/{}", name, visits.Opens(name), visits.frames[name]);
    std::printf(
        "soak: %.0f s, %zu gestures (%zu on buttons, %zu through doors, %zu level moves), "
        "opened/frames:%s\n",
        seconds, player.gestures, player.onButtons, player.onDoors, player.onMoves, coverage.c_str());
    for (const auto& [name, ui] : Screens())
        EXPECT_GT(visits.Opens(name), 0) << name << " never opened;" << coverage;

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

namespace game::testing {
namespace {

int StoredInt(sqlite3* db, const std::string& key, int fallback) {
    sqlite3_stmt* st = nullptr;
    int v = fallback;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK)
        return v;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return v;
}

// The game advancing its progress on one saved game, killed with SIGKILL at random moments and
// started again on the same store: every level the log said was loaded is stored as playable
// (in progress, passed or unlocked by an advertisement; a level is never loaded before that is
// written), and the store passes its integrity check each time.
TEST_F(Soak, AGameKilledAtRandomMomentsLosesNoProgressItLogged) {
    const int kills = static_cast<int>(EnvNumber("RIDDLES_KILLS", 8));
    engine::testing::TempFolder data;
    std::mt19937_64 rng(2222);
    std::set<int> shown;
    for (int round = 0; round < kills; ++round) {
        engine::testing::KilledChild game([&](const engine::testing::KilledChild::Report& report) {
            // Each "Load Level NN" the log shows is reported once it has been written.
            engine::Log::AddSink(
                [report](const engine::LogEntry& e) {
                    if (e.message.rfind("Load Level ", 0) == 0) report(std::atoi(e.message.c_str() + 11));
                },
                engine::LogLevel::Info);
            LaunchLikeTheRunner(data.path(), 100 + static_cast<uint64_t>(round));
            Player player(world->scene(), 7 + static_cast<uint64_t>(round), 0.7);
            for (;;) {
                player.Feed(engine::Time::unscaledTimeAsDouble + world->dt());
                world->Step();
            }
        });
        ASSERT_TRUE(game.started());
        const auto lifetime = std::chrono::milliseconds(
            std::uniform_int_distribution<int>(1500, 6000)(rng));  // the start alone takes a while
        const auto until = std::chrono::steady_clock::now() + lifetime;
        while (std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(game.KillAndDrain([&](int n) { shown.insert(n); })) << "round " << round;

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((data.path() + "/prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") << "round " << round;
        sqlite3_finalize(st);
        for (int level : shown) {
            const int state = StoredInt(db, "LevelStatusKey" + std::to_string(level - 1), 0);
            EXPECT_TRUE(state == static_cast<int>(LevelState::Processing) ||
                        state == static_cast<int>(LevelState::Pass) ||
                        state == static_cast<int>(LevelState::UnlockByAds))
                << "level " << level << " was loaded but is stored as " << state << " (round " << round
                << ")";
        }
        sqlite3_close(db);
    }
    std::string levels;
    for (int level : shown) levels.append(" ").append(std::to_string(level));
    std::printf("kill: %d kills, levels the log showed loaded:%s\n", kills, levels.c_str());
    EXPECT_GE(shown.size(), 3u) << "the runs made too little progress to test anything";
}

}  // namespace
}  // namespace game::testing
