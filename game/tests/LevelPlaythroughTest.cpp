// Every level file in the content, played through the pointer and the frame loop only:
// - following the level's own hints (a tap where the clicking hand stands, a drag along the
//   dragging hint's line at the hand's pace, so a hand resting on a point is a hold there)
//   wins it exactly once;
// - on a fresh load, the last step's gesture alone does not win (no shortcut past the riddle);
// - each order the level names as a deliberate alternative (AlternativeOrder) wins too;
// - each wrong final move listed for a level (LosingMoves) loses it once, with the sad pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/LineRenderer.hpp"
#include "game/Hint/ClickingHint.hpp"
#include "game/Hint/DraggingHint.hpp"
#include "game/LevelPlay/AlternativeOrder.hpp"
#include "game/LevelPlay/MoveObjBetween2Point.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

// The numbers of the level templates in the repository's content, in order.
std::vector<int> LevelFilesPresent() {
    namespace fs = std::filesystem;
    std::vector<int> found;
    const std::regex name(R"(Level_([0-9]+)\.json)");
    std::error_code ec;
    for (const fs::directory_entry& e :
         fs::directory_iterator(fs::path(engine::Resources::Root()) / "Levels", ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) found.push_back(std::stoi(m[1].str()));
    }
    std::sort(found.begin(), found.end());
    return found;
}

// What the player does for one hint step: a tap at one point, or a drag through points.
struct Gesture {
    bool tap = false;
    std::vector<engine::Vector3> points;  // world space
};

class LevelPlayTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseAllLevels();
        LocalStorage::SetFirstOpen(false);
        LaunchPastLoading();
        LeaveMenu();
        EventDispacher::AddListener(EventName::GameFinish, Callback([this] { ++finishes; }));
    }

    void Load() {
        gc().LoadLevel(GetParam());
        world->Step();
        ASSERT_NE(gc().currentLevel.Get(), nullptr);
        ASSERT_EQ(gc().currentLevelID, GetParam());
    }

    engine::Vector2 ToScreen(engine::Vector3 point) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(point);
        return {s.x, s.y};
    }

    // The step's gesture as its hand shows it: where the clicking hand stands, or the dragging
    // hint's line (read from its line renderer, so the step need not have been shown).
    static Gesture GestureOf(Hint& step) {
        Gesture g;
        if (dynamic_cast<ClickingHint*>(&step)) {
            g.tap = true;
            if (step.handTutorial) g.points.push_back(step.handTutorial->transform()->position());
            return g;
        }
        if (auto* drag = dynamic_cast<DraggingHint*>(&step)) {
            g.points = drag->linePoints;
            if (g.points.empty() && drag->lineRenderer) g.points = drag->lineRenderer->GetPositions();
        }
        return g;
    }

    void Perform(Hint& step) {
        moves.push_back(step.gameObject()->name());
        const Gesture g = GestureOf(step);
        ASSERT_FALSE(g.points.empty()) << "a step without a gesture: " << step.gameObject()->name();
        const auto* drag = dynamic_cast<DraggingHint*>(&step);
        Play(g, drag ? drag->animationDuration : 0.04f);
    }

    void Play(const Gesture& g, float pace) {
        if (g.tap) {
            const engine::Vector2 at = ToScreen(g.points.front());
            world->Tap(at.x, at.y);
            return;
        }
        // Pressed where the hand starts, held past the drag delay, then along the line at the
        // hand's pace (a point repeated is the hand resting there), and let go.
        engine::Vector2 p = ToScreen(g.points.front());
        world->Press(p.x, p.y);
        world->StepSeconds(0.15);
        for (const engine::Vector3& point : g.points) {
            p = ToScreen(point);
            world->Move(p.x, p.y);
            world->StepSeconds(pace);
        }
        world->StepSeconds(0.3);
        world->Release();
        world->Step();
    }

    // The shown step whose hand is out, or null.
    Hint* ShownStep() {
        Level* l = level();
        if (!l->isShowingHint || l->CurrentHintStep >= static_cast<int>(l->hints.size())) return nullptr;
        Hint* step = l->hints[l->CurrentHintStep].Get();
        if (!step || !step->isShowingHint || !step->handTutorial) return nullptr;
        return step->handTutorial->gameObject()->activeSelf() ? step : nullptr;
    }

    std::vector<AlternativeOrder*> Alternatives() {
        return level()->gameObject()->GetComponents<AlternativeOrder>();
    }

    void ExpectNoErrorLogged() {
        EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty())
            << ::testing::PrintToString(world->log().Lines(engine::LogLevel::Error));
    }

    // Log lines of the level helpers a level's play goes through.
    static std::vector<std::string> HelperLines(int level) {
        switch (level) {
            case 3:
                return {"collision object is Girl"};
            case 4:
                return {"Resume move coroutine"};
            case 17:
                return {"collision object is Mask"};
            case 29:
                return {"SockRed SwapPosition", "SockRed hit true target", "SockBlue SwapPosition",
                        "SockBlue hit true target", "SockGreen hit true target"};
            case 30:
                return {"collision object is RingingClock"};
            case 44:
                return {"PieceSun SwapPosition", "PieceSun hit true target", "PieceMoon hit true target"};
            case 51:
                return {"collision object is Teddy"};
            case 69:
                return {"collision object is Feather"};
            case 71:
                return {"TileMoon SwapPosition", "TileStar SwapPosition", "TileMoon hit true target",
                        "TileStar hit true target", "TileSun hit true target"};
            case 78:
                return {"collision object is Pepper"};
            default:
                return {};
        }
    }

    // A wrong final move a level is written to lose on: played after the level's first
    // `stepsBefore` hint steps; a drag goes through its waypoints at the hand's pace.
    struct LosingMove {
        int stepsBefore = 0;
        bool tap = false;
        std::vector<engine::Vector3> waypoints;
    };
    static LosingMove TapAt(float x, float y, int stepsBefore = 0) {
        return {stepsBefore, true, {{x, y, 0}}};
    }
    static LosingMove DragThrough(std::vector<engine::Vector3> waypoints, int stepsBefore = 0) {
        return {stepsBefore, false, std::move(waypoints)};
    }
    static std::vector<LosingMove> LosingMoves(int level) {
        switch (level) {
            case 6:  // the dart swept through the drifting balloon's way, or at it sunk low
                return {DragThrough({{2.6f, -2.2f, 0}, {1.4f, 2.3f, 0}, {-0.6f, 2.3f, 0}}),
                        DragThrough({{2.6f, -2.2f, 0}, {0.3f, 0.5f, 0}}, 1)};
            case 10:
                return {DragThrough({{2.6f, 1.8f, 0}, {-0.6f, -1.5f, 0}}),
                        DragThrough({{2.6f, 1.8f, 0}, {-0.6f, -1.5f, 0}}, 1)};
            case 11:
                return {DragThrough({{-1.8f, -2.6f, 0}, {1.0f, -0.6f, 0}}),
                        DragThrough({{-1.8f, -2.6f, 0}, {1.0f, -0.6f, 0}}, 2)};
            case 12:  // the torch rests on the dog's basket
                return {DragThrough({{-2.4f, 0.4f, 0}, {2.6f, -2.2f, 0}, {2.6f, -2.2f, 0}}, 1)};
            case 13:
                return {DragThrough({{-2.4f, -0.6f, 0}, {0.4f, -1.3f, 0}}, 1),
                        DragThrough({{-2.4f, -0.6f, 0}, {0.4f, -1.3f, 0}}, 2)};
            case 14:
                return {DragThrough({{2.2f, -2.2f, 0}, {-1.0f, -2.0f, 0}}),
                        DragThrough({{2.2f, -2.2f, 0}, {-1.0f, -2.0f, 0}}, 1)};
            case 15:
                return {DragThrough({{2.6f, 0.4f, 0}, {0.6f, -1.7f, 0}}),
                        DragThrough({{2.6f, 0.4f, 0}, {0.6f, -1.7f, 0}}, 3)};
            case 16:
                return {TapAt(1.7f, 0.5f, 1), TapAt(1.7f, 0.5f, 2)};
            case 17:
                return {DragThrough({{3.2f, 0.0f, 0}, {1.6f, -2.3f, 0}}),
                        DragThrough({{3.2f, 0.0f, 0}, {1.6f, -2.3f, 0}}, 2)};
            case 18:  // round the cake, clear of the candles
                return {DragThrough({{-1.2f, -1.7f, 0}, {2.9f, -1.0f, 0}, {2.9f, 1.4f, 0}}, 2),
                        DragThrough({{-1.2f, -1.7f, 0}, {2.9f, -1.0f, 0}, {2.9f, 1.4f, 0}}, 3)};
            case 19:
                return {DragThrough({{-2.6f, 0.3f, 0}, {-0.6f, -1.2f, 0}}),
                        DragThrough({{-2.6f, 0.3f, 0}, {-0.6f, -1.2f, 0}}, 2)};
            case 20:
                return {DragThrough({{2.6f, 0.6f, 0}, {1.6f, -1.4f, 0}}),
                        DragThrough({{2.6f, 0.6f, 0}, {1.6f, -1.4f, 0}}, 2)};
            case 21:
                return {DragThrough({{2.8f, -2.2f, 0}, {1.4f, 0.3f, 0}}),
                        DragThrough({{2.8f, -2.2f, 0}, {1.4f, 0.3f, 0}}, 3)};
            case 22:  // once the cupboard is open
                return {DragThrough({{2.8f, 1.4f, 0}, {0.8f, -0.7f, 0}}, 1),
                        DragThrough({{2.8f, 1.4f, 0}, {0.8f, -0.7f, 0}}, 3)};
            case 23:
                return {DragThrough({{2.9f, 1.6f, 0}, {1.4f, -0.6f, 0}}),
                        DragThrough({{2.9f, 1.6f, 0}, {1.4f, -0.6f, 0}}, 2)};
            case 24:
                return {TapAt(0.6f, 0.2f), TapAt(0.6f, 0.2f, 2)};
            case 25:
                return {DragThrough({{2.9f, 1.4f, 0}, {1.4f, -0.1f, 0}}),
                        DragThrough({{2.9f, 1.4f, 0}, {1.4f, -0.1f, 0}}, 3)};
            case 26:  // the pole before the basket; the trunk shaken
                return {DragThrough({{-0.8f, -1.2f, 0}, {2.0f, 1.3f, 0}}, 1), TapAt(1.0f, -1.0f),
                        TapAt(1.0f, -1.0f, 2)};
            case 28:
                return {TapAt(-1.2f, -2.3f), TapAt(-1.2f, -2.3f, 3)};
            case 29:
                return {TapAt(2.7f, -1.1f), TapAt(2.7f, -1.1f, 2)};
            case 30:  // the snooze button lives from the battery to the waking
                return {TapAt(2.2f, -0.15f, 1)};
            case 56:
                return {DragThrough({{3.0f, -2.0f, 0}, {1.0f, 0.6f, 0}})};
            case 57:
                return {DragThrough({{-0.6f, -1.5f, 0}, {1.0f, -1.0f, 0}})};
            case 58:
                return {DragThrough({{3.0f, 1.2f, 0}, {2.0f, -1.6f, 0}})};
            case 59:
                return {TapAt(1.7f, -1.8f)};
            case 60:
                return {TapAt(-0.2f, 2.0f)};
            case 61:
                return {TapAt(-2.2f, 0.6f)};
            case 62:
                return {DragThrough({{3.0f, 0.8f, 0}, {1.0f, -0.9f, 0}})};
            case 63:
                return {DragThrough({{3.0f, -0.6f, 0}, {0.4f, -1.8f, 0}})};
            case 64:
                return {TapAt(-2.0f, -0.9f)};
            case 65:
                return {DragThrough({{-0.2f, -1.3f, 0}, {2.6f, 1.0f, 0}}, 1)};
            case 66:
                return {TapAt(2.2f, -0.15f), TapAt(2.2f, -0.15f, 4)};
            case 67:
                return {DragThrough({{0.6f, -1.2f, 0}, {0.6f, -2.2f, 0}}),
                        DragThrough({{0.6f, -1.2f, 0}, {0.6f, -2.2f, 0}}, 1)};
            case 68:
                return {TapAt(-2.2f, -0.6f), TapAt(-2.2f, -0.6f, 3)};
            case 69:
                return {DragThrough({{-2.2f, -2.1f, 0}, {1.2f, 0.6f, 0}}, 2)};
            case 70:
                return {DragThrough({{2.8f, 0.8f, 0}, {1.8f, -0.7f, 0}}),
                        DragThrough({{2.8f, 0.8f, 0}, {1.8f, -0.7f, 0}}, 3)};
            case 71:
                return {DragThrough({{2.8f, -2.0f, 0}, {1.1f, 0.6f, 0}}),
                        DragThrough({{2.8f, -2.0f, 0}, {1.1f, 0.6f, 0}}, 2)};
            case 72:
                return {DragThrough({{-0.2f, -1.7f, 0}, {2.6f, -1.7f, 0}}, 2)};
            case 73:
                return {DragThrough({{1.4f, -0.3f, 0}, {1.4f, 0.5f, 0}}),
                        DragThrough({{1.4f, -0.3f, 0}, {1.4f, 0.5f, 0}}, 1)};
            case 74:
                return {DragThrough({{2.6f, -2.2f, 0}, {-0.4f, -1.3f, 0}}),
                        DragThrough({{2.6f, -2.2f, 0}, {-0.4f, -1.3f, 0}}, 2)};
            case 75:
                return {DragThrough({{0.0f, -1.4f, 0}, {1.4f, 1.2f, 0}}),
                        DragThrough({{0.0f, -1.4f, 0}, {1.4f, 1.2f, 0}}, 3)};
            case 76:
                return {TapAt(2.0f, -0.3f), TapAt(2.0f, -0.3f, 3)};
            case 77:
                return {DragThrough({{-2.6f, -2.3f, 0}, {-1.2f, 1.8f, 0}})};
            case 78:
                return {DragThrough({{-2.2f, 0.2f, 0}, {1.4f, -0.6f, 0}}),
                        DragThrough({{-2.2f, 0.2f, 0}, {1.4f, -0.6f, 0}}, 2)};
            case 79:
                return {TapAt(2.6f, 1.8f), TapAt(2.6f, 1.8f, 3)};
            case 80:
                return {DragThrough({{-2.0f, -1.6f, 0}, {2.2f, -1.1f, 0}})};
            default:
                return {};
        }
    }
    static Gesture GestureOf(const LosingMove& move) {
        Gesture g;
        g.tap = move.tap;
        if (g.tap || move.waypoints.size() < 2) {
            g.points = move.waypoints;
            return g;
        }
        constexpr int kPointsPerLeg = 24;
        for (size_t i = 0; i + 1 < move.waypoints.size(); ++i)
            for (int k = 0; k < kPointsPerLeg; ++k) {
                const float f = static_cast<float>(k) / kPointsPerLeg;
                const engine::Vector3 a = move.waypoints[i];
                const engine::Vector3 b = move.waypoints[i + 1];
                g.points.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0});
            }
        g.points.push_back(move.waypoints.back());
        return g;
    }

    int finishes = 0;
    std::vector<std::string> moves;
};

TEST_P(LevelPlayTest, FollowingTheHintsWinsTheLevel) {
    const int n = GetParam();
    Load();
    // Levels 1 and 2 show their first hint by themselves; later ones on the player's request.
    if (n > 2) level()->ShowHint();
    EXPECT_TRUE(level()->isShowingHint);
    if (n >= 6) {
        EXPECT_GE(level()->hints.size(), 2u) << "from level 6 on a riddle takes two steps or more";
    }

    for (int guard = 0; guard < 20 && !level()->isWin; ++guard) {
        Hint* step = nullptr;
        world->StepUntil([&] { return level()->isWin || (step = ShownStep()) != nullptr; }, 5.0);
        if (level()->isWin) break;
        ASSERT_NE(step, nullptr) << "no hint shown after " << ::testing::PrintToString(moves)
                                 << "\nlog: " << ::testing::PrintToString(world->log().Lines());
        Perform(*step);
        world->StepSeconds(1.0);
    }
    world->StepSeconds(2.0);
    // The level's own log lines say which step's list stalled or which move went wrong.
    EXPECT_TRUE(level()->isWin) << "moves: " << ::testing::PrintToString(moves)
                                << "\nlog: " << ::testing::PrintToString(world->log().Lines());
    EXPECT_FALSE(level()->isLose);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(moves.size(), level()->hints.size())
        << "one move per step: " << ::testing::PrintToString(moves);
    EXPECT_FALSE(level()->reloadLevelToShowHint) << "every move was the hinted one";
    EXPECT_EQ(level()->CurrentHintStep, static_cast<int>(level()->hints.size())) << "every step passed";
    EXPECT_TRUE(level()->PoseHappy->activeSelf());
    ExpectNoErrorLogged();
    // Movers set to stop when the level ends stand still after the win.
    std::vector<std::pair<engine::Transform*, engine::Vector3>> movers;
    for (MoveObjBetween2Point* m : level()->gameObject()->GetComponentsInChildren<MoveObjBetween2Point>())
        if (m->stopWhenGameFinish && m->objToMove)
            movers.emplace_back(m->objToMove.Get(), m->objToMove->position());
    world->StepSeconds(1.0);
    for (const auto& [moved, at] : movers)
        EXPECT_EQ(moved->position(), at) << moved->name() << " still moves";
    // The level helpers each level uses played their part on the way.
    for (const std::string& line : HelperLines(n))
        EXPECT_GE(world->log().Count(line), 1)
            << line << " in " << ::testing::PrintToString(world->log().Lines());
}

TEST_P(LevelPlayTest, ItsLastStepAloneDoesNotWin) {
    Load();
    const std::vector<engine::Ref<Hint>> steps = level()->hints;
    if (steps.size() < 2) GTEST_SKIP() << "a one-step level has no shortcut";
    Hint& last = Must(steps.back().Get());
    for (AlternativeOrder* order : Alternatives())
        if (order->steps.size() == 1 && order->steps.front().Get() == &last)
            GTEST_SKIP() << "the last step alone is a deliberate solution";
    Perform(last);
    // Watched well past any action list the move could have started; a loss (which reloads the
    // level behind the fade) is allowed.
    bool won = false;
    world->StepUntil(
        [&] {
            const Level* live = gc().currentLevel.Get();
            won = won || (live && live->isWin);
            return false;
        },
        4.0);
    EXPECT_FALSE(won) << "won by " << last.gameObject()->name() << " alone";
}

TEST_P(LevelPlayTest, ItsLosingMovesLose) {
    const std::vector<LosingMove> table = LosingMoves(GetParam());
    if (table.empty()) GTEST_SKIP() << "no losing move listed";
    for (size_t k = 0; k < table.size(); ++k) {
        SCOPED_TRACE("losing move " + std::to_string(k));
        Load();
        const std::vector<engine::Ref<Hint>> steps = level()->hints;
        ASSERT_LT(table[k].stepsBefore, static_cast<int>(steps.size())) << "the last step is the win";
        for (int s = 0; s < table[k].stepsBefore; ++s) {
            Perform(Must(steps[static_cast<size_t>(s)].Get()));
            world->StepSeconds(1.0);
        }
        // Each ending is read as it is dispatched: a loss reloads the level behind the fade.
        int losses = 0;
        int wins = 0;
        bool sad = false;
        const Callback watch([this, &losses, &wins, &sad] {
            losses += level()->isLose ? 1 : 0;
            wins += level()->isWin ? 1 : 0;
            sad = level()->PoseSad->activeSelf();
        });
        EventDispacher::AddListener(EventName::GameFinish, watch);
        Play(GestureOf(table[k]), 0.04f);
        world->StepSeconds(4.0);
        EventDispacher::RemoveListener(EventName::GameFinish, watch);
        EXPECT_EQ(losses, 1) << "moves before: " << table[k].stepsBefore;
        EXPECT_EQ(wins, 0);
        EXPECT_TRUE(sad) << "the sad pose shows at the loss";
    }
    ExpectNoErrorLogged();
}

TEST_P(LevelPlayTest, EachAlternativeOrderWins) {
    Load();
    const size_t count = Alternatives().size();
    if (count == 0) GTEST_SKIP() << "no alternative order";
    for (size_t k = 0; k < count; ++k) {
        SCOPED_TRACE("alternative order " + std::to_string(k));
        if (k > 0) {
            // The previous order's win screen is open by now and would take this order's taps.
            Win& win = Must(ui().win.Get());
            if (ActiveSelf(win)) win.OnClose();
            Load();
        }
        finishes = 0;
        moves.clear();
        const std::vector<engine::Ref<Hint>> order = Alternatives()[k]->steps;
        ASSERT_FALSE(order.empty());
        for (const engine::Ref<Hint>& step : order) {
            ASSERT_FALSE(level()->isWin) << "won before " << ::testing::PrintToString(moves);
            Perform(Must(step.Get()));
            world->StepSeconds(1.0);
        }
        world->StepSeconds(2.0);
        EXPECT_TRUE(level()->isWin) << "moves: " << ::testing::PrintToString(moves);
        EXPECT_EQ(finishes, 1);
        EXPECT_TRUE(level()->PoseHappy->activeSelf());
    }
    ExpectNoErrorLogged();
}

// The game counts on a template for every level it keeps a record of: the grid, the progress
// step and the unlocks all reach up to the last one.
TEST(LevelFilesTest, EveryLevelTheGameCountsHasItsTemplate) {
    std::vector<int> expected(LocalStorage::TotalLevel);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(LevelFilesPresent(), expected);
}

INSTANTIATE_TEST_SUITE_P(LevelFiles, LevelPlayTest, ::testing::ValuesIn(LevelFilesPresent()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Level_" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace game::testing
