// Each authored level played through the pointer and the frame loop only, following the
// level's own hints: a tap where the clicking hand stands, a drag along the dragging hint's
// line (held at its end for a while, as a player would), until the level is won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "game/Hint/ClickingHint.hpp"
#include "game/Hint/DraggingHint.hpp"
#include "game/LevelPlay/MoveObjBetween2Point.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

class LevelPlaythroughTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseAllLevels();
        LocalStorage::SetFirstOpen(false);
        LaunchPastLoading();
        LeaveMenu();
        EventDispacher::AddListener(EventName::GameFinish, Callback([this] { ++wins; }));
    }
    void TearDown() override {
        EventDispacher::eventTable.clear();
        GameTest::TearDown();
    }

    engine::Vector2 ToScreen(engine::Vector3 point) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(point);
        return {s.x, s.y};
    }
    // The shown step whose hand is out, or null.
    Hint* ShownStep() {
        Level* l = level();
        if (!l || !l->isShowingHint || l->CurrentHintStep >= static_cast<int>(l->hints.size()))
            return nullptr;
        Hint* step = l->hints[l->CurrentHintStep].Get();
        if (!step || !step->isShowingHint || !step->handTutorial) return nullptr;
        return step->handTutorial->gameObject()->activeSelf() ? step : nullptr;
    }
    void Follow(Hint& step) {
        moves.push_back(step.gameObject()->name());
        if (dynamic_cast<ClickingHint*>(&step)) {
            const engine::Vector2 at = ToScreen(step.handTutorial->transform()->position());
            world->Tap(at.x, at.y);
            return;
        }
        auto* drag = dynamic_cast<DraggingHint*>(&step);
        ASSERT_NE(drag, nullptr) << "a step of unknown kind: " << step.gameObject()->name();
        const std::vector<engine::Vector3> line = drag->linePoints;
        ASSERT_FALSE(line.empty());
        engine::Vector2 p = ToScreen(line.front());
        world->Press(p.x, p.y);
        world->Step();
        for (const engine::Vector3& point : line) {
            p = ToScreen(point);
            world->Move(p.x, p.y);
            world->Step(2);
        }
        world->StepSeconds(1.5);  // held at the end: holds and contact lists run meanwhile
        world->Release();
        world->Step();
    }

    // Log lines of the level helpers a level's play goes through.
    static std::vector<std::string> HelperLines(int level) {
        switch (level) {
            case 3:
                return {"collision object is Girl"};
            case 4:
                return {"Resume move coroutine"};
            case 6:
                return {"PictureDog SwapPosition", "PictureDog hit true target",
                        "PictureCat hit true target"};
            case 44:
                return {"PieceSun SwapPosition", "PieceSun hit true target", "PieceMoon hit true target"};
            case 51:
                return {"collision object is Teddy"};
            default:
                return {};
        }
    }

    int wins = 0;
    std::vector<std::string> moves;
};

TEST_P(LevelPlaythroughTest, FollowingTheHintsWinsTheLevel) {
    const int n = GetParam();
    gc().LoadLevel(n);
    world->Step();
    ASSERT_NE(level(), nullptr);
    // Levels 1 and 2 show their first hint by themselves; later ones on the player's request.
    if (n > 2) level()->ShowHint();
    EXPECT_TRUE(level()->isShowingHint);

    for (int guard = 0; guard < 20 && !level()->isWin; ++guard) {
        Hint* step = nullptr;
        world->StepUntil([&] { return level()->isWin || (step = ShownStep()) != nullptr; }, 5.0);
        if (level()->isWin) break;
        ASSERT_NE(step, nullptr) << "no hint shown after " << ::testing::PrintToString(moves);
        Follow(*step);
        world->StepSeconds(1.0);
    }
    world->StepSeconds(2.0);
    EXPECT_TRUE(level()->isWin) << "moves: " << ::testing::PrintToString(moves);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(moves.size(), level()->hints.size())
        << "one move per step: " << ::testing::PrintToString(moves);
    EXPECT_FALSE(level()->reloadLevelToShowHint) << "every move was the hinted one";
    EXPECT_EQ(level()->CurrentHintStep, static_cast<int>(level()->hints.size())) << "every step passed";
    EXPECT_TRUE(level()->PoseHappy->activeSelf());
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(world->log().Lines(engine::LogLevel::Error));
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

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, LevelPlaythroughTest, ::testing::Values(1, 2, 3, 4, 5, 6, 44, 51),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Level_" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace game::testing
