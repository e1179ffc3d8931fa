// The ending of a level through the pointer: a final step hands over, the happy ending and the
// win screen follow, and a level the player left (back, replay, skip) keeps its ending to itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/CaseTable.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/FlyView/FlyViewManager.hpp"
#include "game/UIController/FlyView/ObjFly.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/RatePopup.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/SelectLevelController/CellUI.hpp"
#include "game/UIController/SelectLevelController/CrossAdsCellView.hpp"
#include "game/UIController/SelectLevelController/RowCellView.hpp"
#include "game/UIController/Win.hpp"
#include "game/tests/ScreenFixture.hpp"

namespace game::testing {
namespace {

// Level 5: a tappable final step "Final" at (2, 2) whose list plays one second, a tappable
// "Wrong" at (-2, -2) that is not the hint's target, and one hint step on the final step. The
// camera shows 100 pixels per unit with (0, 0) at the screen centre.
constexpr const char* kLevel = R"({"name": "Level_5",
  "components": [{"type": "Level", "inputManager": {"ref": "/InputManager"},
                  "hints": [{"ref": "Hints/TapFinal"}]}],
  "children": [
    {"name": "Final", "transform": {"localPosition": [2, 2, 0]},
     "components": [{"type": "BoxCollider2D"},
                    {"type": "TapableObject", "isFinalStep": true, "tickObj": {"ref": "Final/Tick"},
                     "actions": [{"type": 4, "actionDuration": 1.0}]}],
     "children": [{"name": "Tick", "active": false}]},
    {"name": "Wrong", "transform": {"localPosition": [-2, -2, 0]},
     "components": [{"type": "BoxCollider2D"}, {"type": "TapableObject", "actions": [{"type": 4, "actionDuration": 0.01}]}]},
    {"name": "Hints", "children": [
      {"name": "TapFinal", "active": false, "components": [{"type": "Hint", "targetObject": {"ref": "Final"},
                                                 "targetDestination": {"ref": "Final"}}]}]}]})";

const char* kHint = "GamePlay/Container/BtnHint";
const char* kSkip = "GamePlay/Container/BtnSkip";
const char* kBack = "GamePlay/Container/BtnBack";
const char* kReplay = "GamePlay/Container/BtnReplay";

class LevelEndingTest : public ScreenTest {
protected:
    void Start(float finalSeconds = 1.0f) {
        UseAllLevels();
        WriteContent("Levels/Level_5.json", kLevel);
        LocalStorage::SetCoin(0);
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(5);
        LocalStorage::SetLastLevel(5);
        LaunchPastLoading();
        LeaveMenu();
        gc().levels[4].SetState(LevelState::Processing);
        gc().LoadLevel(5);
        ui().gamePlay->OnOpen();
        world->Step();
        WatchFinal(finalSeconds);
    }
    // Follows the live level's final step: its list length and when it hands over.
    void WatchFinal(float seconds) {
        handedOver = false;
        TapableObject& final = Must(Must(Find("Final")).GetComponent<TapableObject>());
        final.actions[0].actionDuration = seconds;
        final.actionsCompleted.AddListener([this] { handedOver = true; });
    }
    engine::SceneObject* Find(const char* name) {
        engine::Transform* t = gc().currentLevelPrefab->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    static void TapWorld(engine::testing::TestWorld& w, float x, float y) {
        w.Tap(540.0f + 100.0f * x, 960.0f + 100.0f * y);
    }
    void TapFinal() { TapWorld(*world, 2, 2); }
    void TapWrong() { TapWorld(*world, -2, -2); }
    void UntilHandOver() {
        ASSERT_TRUE(world->StepUntil([&] { return handedOver; }, 60.0));
    }
    bool WinOpen() { return IsCurrent(ui().win.Get()) || Shown(ui().win.Get()); }

    bool handedOver = false;
};

TEST_F(LevelEndingTest, AFinalStepWinsTheLevelAndOpensTheWinScreen) {
    Start();
    TapFinal();
    EXPECT_TRUE(level()->isBlocked);
    EXPECT_TRUE(Must(Find("Final/Tick")).activeSelf());
    UntilHandOver();
    world->StepSeconds(0.55);
    EXPECT_TRUE(level()->isHappyEnding);
    EXPECT_TRUE(level()->isWin);
    EXPECT_FALSE(WinOpen());
    world->StepSeconds(1.0);
    EXPECT_TRUE(IsCurrent(ui().win.Get()));
    EXPECT_FALSE(Shown(ui().gamePlay.Get()));
}

struct LeavingButton : engine::testing::NamedCase {
    const char* button;
};

class LevelLeftTest : public LevelEndingTest, public ::testing::WithParamInterface<LeavingButton> {};

// Back or replay tapped just after the hand-over: the left level neither wins nor opens the win
// screen over the grid or the fresh level, long after it would have.
TEST_P(LevelLeftTest, ALevelLeftAfterTheHandOverKeepsItsEndingToItself) {
    const char* button = GetParam().button;
    Start();
    TapFinal();
    UntilHandOver();
    world->StepSeconds(0.1);
    engine::Ref<Level> left(level());
    TapUi(button);
    world->StepSeconds(3.0);
    EXPECT_FALSE(WinOpen());
    EXPECT_EQ(gc().levels[4].State(), LevelState::Processing);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 5);
    EXPECT_EQ(LocalStorage::LastLevel(), 5);
    EXPECT_FALSE(left);
    if (std::string(button) == kBack) {
        EXPECT_TRUE(ui().selectLevel->showing);
        EXPECT_FALSE(gc().currentLevel);
    } else {
        // The fresh instance plays on as a new level.
        EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
        EXPECT_FALSE(level()->isWin);
        EXPECT_FALSE(level()->isBlocked);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, LevelLeftTest,
                         ::testing::Values(LeavingButton{{"Back"}, kBack},
                                           LeavingButton{{"Replay"}, kReplay}),
                         engine::testing::CaseName());

TEST_F(LevelEndingTest, ASkipRewardedDuringTheFinalStepAdvancesOnceAndNoWinFollows) {
    LocalStorage::SetSkip(0);
    Start();
    SetRewardedReady();
    TapUi(kSkip);
    world->Step();
    TapFinal();
    ASSERT_TRUE(level()->isBlocked);
    UntilHandOver();
    world->StepSeconds(0.1);
    ASSERT_TRUE(PlayThroughRewarded());
    world->StepSeconds(4.0);
    EXPECT_FALSE(WinOpen());
    EXPECT_EQ(gc().currentLevelID, 6);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 6);
    EXPECT_EQ(LocalStorage::LastLevel(), 6);
    EXPECT_FALSE(level()->isWin);
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
}

// While the final step plays, hint, skip and power-up ignore taps: a hint after a wrong move
// does not reload (and lose) the level, and nothing is spent.
TEST_F(LevelEndingTest, HintAndSkipWaitWhileTheFinalStepPlays) {
    LocalStorage::SetHint(2);
    LocalStorage::SetSkip(2);
    Start();
    TapWrong();
    ASSERT_TRUE(level()->reloadLevelToShowHint);
    engine::Ref<Level> playing(level());
    TapFinal();
    TapUi(kHint);
    TapUi(kSkip);
    EXPECT_EQ(LocalStorage::Hint(), 2);
    EXPECT_EQ(LocalStorage::Skip(), 2);
    UntilHandOver();
    world->StepSeconds(0.1);
    TapUi(kSkip);
    world->StepSeconds(1.6);
    EXPECT_EQ(LocalStorage::Skip(), 2);
    // Advanced once, by the win.
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 6);
    EXPECT_TRUE(playing);
    EXPECT_TRUE(IsCurrent(ui().win.Get()));
    EXPECT_EQ(world->log().Count("Hint Level 05"), 0);
}

struct NoticeTiming : engine::testing::NamedCase {
    float interval;   // the notice interval (the first one of a launch waits 10 s longer)
    double tapAfter;  // seconds into the level
    float finalSeconds;
};

class FinalStepNoticeTest : public LevelEndingTest, public ::testing::WithParamInterface<NoticeTiming> {};

// The countdown notice is neither armed nor opened while a final step plays, so it never stays
// over the win screen: armed after the step started, and due while an armed level plays it.
TEST_P(FinalStepNoticeTest, TheCountdownNoticeWaitsWhileTheFinalStepPlays) {
    const NoticeTiming& c = GetParam();
    Start(c.finalSeconds);
    SetNoticeInterval(c.interval);
    LoadInterstitial();
    world->StepSeconds(c.tapAfter);
    EXPECT_FALSE(NoticeOpen());
    TapFinal();
    bool opened = false;
    ASSERT_TRUE(world->StepUntil(
        [&] {
            opened = opened || NoticeOpen();
            return IsCurrent(ui().win.Get());
        },
        80.0));
    world->StepSeconds(1.0);
    EXPECT_FALSE(opened || NoticeOpen());
}

INSTANTIATE_TEST_SUITE_P(Timings, FinalStepNoticeTest,
                         ::testing::Values(NoticeTiming{{"ArmedAfterTheStepStarted"}, 0.0f, 0.1, 8.0f},
                                           NoticeTiming{{"DueWhileTheStepPlays"}, 40.0f, 6.0, 45.0f}),
                         engine::testing::CaseName());

// A second tap on the hint button while the hint shows pays nothing and reports nothing.
TEST_F(LevelEndingTest, AHintOnScreenIsNotPaidForAgain) {
    LocalStorage::SetHint(2);
    Start();
    TapUi(kHint);
    ASSERT_TRUE(level()->hintShowed);
    TapUi(kHint);
    EXPECT_EQ(LocalStorage::Hint(), 1);
    EXPECT_EQ(world->log().Count("Hint Level 05"), 1);
}

// Paid by an advertisement: no second advertisement either.
TEST_F(LevelEndingTest, AHintPaidByAnAdvertisementIsNotPaidForAgain) {
    LocalStorage::SetHint(0);
    Start();
    SetRewardedReady();
    TapUi(kHint);
    world->Step();
    ASSERT_TRUE(PlayThroughRewarded());
    world->StepSeconds(0.1);
    ASSERT_TRUE(level()->hintShowed);
    SetRewardedReady();
    TapUi(kHint);
    world->StepSeconds(0.5);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);
    EXPECT_EQ(world->log().Count("Hint Level 05"), 1);
    // A wrong move hides the hint: the next tap pays and reloads for the first hint.
    TapWrong();
    ASSERT_FALSE(level()->hintShowed);
    LocalStorage::SetHint(1);
    TapUi(kHint);
    EXPECT_EQ(LocalStorage::Hint(), 0);
    EXPECT_EQ(world->log().Count("Hint Level 05"), 2);
}

}  // namespace
}  // namespace game::testing
