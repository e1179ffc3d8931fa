// The win screen through the pointer and the frame loop: the first-win coins, the progress step,
// the next-level, replay, back, sad-ending and reward buttons, the room check and level 80.
#include <gtest/gtest.h>

#include <string>

#include "engine/ParticleSystem.hpp"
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

const char* kNext = "Win/Container/BtnNext";
const char* kReplay = "Win/Container/BtnReplay";
const char* kBack = "Win/Container/BtnBack";
const char* kTroll = "Win/Container/BtnTroll";
const char* kGetIt = "Win/Container/BtnX4/BtnGetIt";

class WinScreenTest : public ScreenTest {
protected:
    // Level `n` played with the resume point and the frontier at `resume` and `frontier`.
    void Play(int n, int resume, int frontier, LevelState state = LevelState::Processing) {
        UseAllLevels();
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(resume);
        LocalStorage::SetLastLevel(frontier);
        engine::Prefs::SetInt(std::string(LocalStorage::LevelStatusKey) + std::to_string(n - 1),
                              static_cast<int>(state));
        LaunchPastLoading();
        LeaveMenu();
        gc().LoadLevel(n);
        ui().gamePlay->OnOpen();
        world->Step();
    }
    // The level's last step hands over; the win screen opens 1.5 s later.
    void WinIt() {
        ui().gamePlay->OnSavePalOpen();
        ASSERT_TRUE(world->StepUntil([&] { return IsCurrent(ui().win.Get()); }, 3.0));
    }
    // The buttons pop in after the screen's fade (1 s) one after another.
    void UntilButtonsShow() { world->StepSeconds(2.5); }
    // Wins level 7, taps the reward button once it shows and plays its rewarded ad through.
    bool WinLevelSevenAndTakeTheReward() {
        Play(7, 7, 7);
        WinIt();
        UntilButtonsShow();
        SetRewardedReady();
        TapUi(kGetIt);
        world->Step();
        return PlayThroughRewarded();
    }
    Win& win() { return *ui().win; }
    bool WinOpen() { return ActiveSelf(win()) && Shown(&win()); }
    bool RoomOpen() { return ActiveSelf(*ui().roomPopup); }
};

TEST_F(WinScreenTest, AFirstWinPaysFiftyCoinsAndAdvancesTheProgress) {
    LocalStorage::SetCoin(10);
    LocalStorage::SetTotalCoinEarned(10);
    Play(10, 10, 10);
    WinIt();
    EXPECT_EQ(win().currentLV, 10);
    EXPECT_EQ(LocalStorage::Coin(), 60);
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 60);
    EXPECT_TRUE(win().btnX4Reward->activeSelf());
    EXPECT_TRUE(win().trollHimButton->activeSelf());
    EXPECT_EQ(gc().levels[9].State(), LevelState::Pass);
    EXPECT_EQ(gc().levels[10].State(), LevelState::Processing);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 11);
    EXPECT_EQ(LocalStorage::LastLevel(), 11);
    EXPECT_TRUE(ActiveSelf(*ui().coinContainer));
    EXPECT_FALSE(Shown(ui().gamePlay.Get()));
    // The screen fades in; the effects play; the won level is zoomed.
    EXPECT_FLOAT_EQ(win().canvasGroup->alpha, 0.0f);
    for (const auto& fx : win().effectWin) EXPECT_TRUE(fx->isPlaying());
    world->StepSeconds(0.6);
    EXPECT_NEAR(level()->transform()->localScale().x, 1.2f, 1e-4f);
    const engine::Vector3 offset = level()->happyEndingOffset;
    EXPECT_NEAR(level()->transform()->position().y, offset.y, 1e-4f);
    UntilButtonsShow();
    EXPECT_FLOAT_EQ(win().canvasGroup->alpha, 1.0f);
    for (const auto& b : win().listButton) EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
}

TEST_F(WinScreenTest, ReplayingAPassedLevelPaysNothingAndHidesTheReward) {
    LocalStorage::SetCoin(10);
    Play(5, 30, 30, LevelState::Pass);
    WinIt();
    EXPECT_EQ(LocalStorage::Coin(), 10);
    EXPECT_FALSE(win().btnX4Reward->activeSelf());
    EXPECT_TRUE(win().trollHimButton->activeSelf());
    // A replayed earlier level moves the resume point back to the level after it.
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 6);
    EXPECT_EQ(LocalStorage::LastLevel(), 30);
}

struct WonLevel : engine::testing::NamedCase {
    int level, resume, frontier;
    LevelState state;
};

class WinReplayTest : public WinScreenTest, public ::testing::WithParamInterface<WonLevel> {};

// Replay reloads the level just won, also above the resume point, where the progress step set
// the current level to the frontier.
TEST_P(WinReplayTest, ReplayReloadsTheLevelJustWon) {
    const WonLevel& c = GetParam();
    Play(c.level, c.resume, c.frontier, c.state);
    WinIt();
    UntilButtonsShow();
    TapUi(kReplay);
    TapUi(kReplay);  // the fade runs: ignored
    world->StepSeconds(0.4);
    EXPECT_EQ(gc().currentLevelID, c.level);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_" + std::to_string(c.level));
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
    EXPECT_FALSE(WinOpen());
    EXPECT_FALSE(level()->isWin);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WinReplayTest,
    ::testing::Values(WonLevel{{"Frontier10"}, 10, 10, 10, LevelState::Processing},
                      WonLevel{{"AboveTheResumePoint40"}, 40, 12, 12, LevelState::UnlockByAds},
                      WonLevel{{"LastLevel80"}, 80, 80, 80, LevelState::Processing}),
    engine::testing::CaseName());

TEST_F(WinScreenTest, NextLevelLoadsTheLevelAfterTheWonOne) {
    Play(7, 7, 7);
    WinIt();
    UntilButtonsShow();
    TapUi(kNext);
    TapUi(kNext);
    world->StepSeconds(0.4);
    EXPECT_EQ(gc().currentLevelID, 8);
    EXPECT_EQ(world->log().Count("Current level ID = 8"), 1);
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
    EXPECT_FALSE(WinOpen());
    world->StepSeconds(0.6);
    EXPECT_TRUE(UnlockOfferOpen());  // level 8 offers a free item
}

TEST_F(WinScreenTest, BackLeadsToTheGrid) {
    Play(7, 7, 7);
    WinIt();
    UntilButtonsShow();
    TapUi(kBack);
    world->StepSeconds(0.4);
    EXPECT_FALSE(WinOpen());
    EXPECT_TRUE(ui().selectLevel->showing);
    EXPECT_FALSE(gc().currentLevelPrefab);
}

struct Frontier : engine::testing::NamedCase {
    int level;
};

class LastLevelWinTest : public WinScreenTest, public ::testing::WithParamInterface<Frontier> {};

// Level 80 stores the passed-all flag only when the frontier has reached it; its next-level
// step destroys the level and opens the grid either way.
TEST_P(LastLevelWinTest, WinningLevelEightyFinishesTheGameOnlyAtTheFrontier) {
    const int frontier = GetParam().level;
    Play(80, frontier, frontier, frontier == 80 ? LevelState::Processing : LevelState::UnlockByAds);
    WinIt();
    EXPECT_EQ(LocalStorage::IsPassedAllLevel(), frontier == 80);
    UntilButtonsShow();
    TapUi(kNext);
    world->StepSeconds(0.4);
    EXPECT_FALSE(gc().currentLevelPrefab);
    EXPECT_TRUE(ui().selectLevel->showing);
}

INSTANTIATE_TEST_SUITE_P(Frontiers, LastLevelWinTest,
                         ::testing::Values(Frontier{{"AtLevel80"}, 80}, Frontier{{"AtLevel50"}, 50}),
                         engine::testing::CaseName());

TEST_F(WinScreenTest, TheSadEndingZoomsToThePoorOffsetAndMovesOnAfterTwoAndAHalfSeconds) {
    Play(7, 7, 7);
    level()->poorEndingOffset = {0.0f, -1.0f, 0.0f};
    level()->happyEndingOffset = {0.0f, 2.0f, 0.0f};
    WinIt();
    UntilButtonsShow();
    SetRewardedReady();
    TapUi(kTroll);
    world->Step();
    ASSERT_TRUE(PlayThroughRewarded());
    world->Step();
    EXPECT_FALSE(level()->isHappyEnding);
    EXPECT_FALSE(win().container->activeSelf());
    world->StepSeconds(0.6);
    EXPECT_NEAR(level()->transform()->position().y, -1.0f, 1e-4f);
    world->StepSeconds(1.8);
    EXPECT_EQ(gc().currentLevelID, 8);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_7");  // not yet
    world->StepSeconds(0.6);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_8");
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
    EXPECT_FALSE(ActiveSelf(win()));
}

TEST_F(WinScreenTest, TheRewardFliesTwoHundredCoinsFromItsButtonThenGoesOn) {
    LocalStorage::SetCoin(0);
    LocalStorage::SetTotalCoinEarned(0);
    ASSERT_TRUE(WinLevelSevenAndTakeTheReward());
    world->Step();
    EXPECT_EQ(LocalStorage::Coin(), 250);
    EXPECT_TRUE(ui().IsFlyingCoin);
    // The coins start at the button, not at the centre of the screen.
    ASSERT_FALSE(ui().flyViewManager->listFlyObj.empty());
    const engine::Vector3 from = UiObject(kGetIt).transform()->position();
    const engine::Vector3 coin = ui().flyViewManager->listFlyObj[0]->transform()->position();
    EXPECT_LT(std::abs(coin.x - from.x) + std::abs(coin.y - from.y), 200.0f);
    TapUi(kGetIt);  // while the coins fly: ignored
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);
    // 250 coins earned: the room popup opens instead of the next level.
    ASSERT_TRUE(world->StepUntil([&] { return !ui().IsFlyingCoin; }, 5.0));
    world->StepSeconds(0.5);
    EXPECT_TRUE(RoomOpen());
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 0);
    // The room covers the win screen, which keeps its state for the return.
    EXPECT_FALSE(ActiveSelf(win()));
    EXPECT_TRUE(win().btnX4Reward->activeSelf());  // the reward button stays
}

TEST_F(WinScreenTest, AfterTheRewardWithoutARoomTheGameGoesOnByItself) {
    LocalStorage::SetFirstOpenRoom(true);  // 500 needed now
    LocalStorage::SetTotalCoinEarned(0);
    ASSERT_TRUE(WinLevelSevenAndTakeTheReward());
    ASSERT_TRUE(world->StepUntil([&] { return IsCurrent(ui().gamePlay.Get()); }, 6.0));
    EXPECT_EQ(gc().currentLevelID, 8);
    EXPECT_FALSE(RoomOpen());
}

TEST_F(WinScreenTest, TheRewardLandingAfterTheScreenClosedDoesNothing) {
    LocalStorage::SetFirstOpenRoom(true);
    LocalStorage::SetTotalCoinEarned(0);
    ASSERT_TRUE(WinLevelSevenAndTakeTheReward());
    world->Step();
    // Back to the grid while the coins fly.
    TapUi(kBack);
    world->StepSeconds(3.0);
    EXPECT_FALSE(ui().IsFlyingCoin);
    EXPECT_TRUE(ui().selectLevel->showing);
    EXPECT_FALSE(gc().currentLevelPrefab);
    EXPECT_EQ(world->log().Count("Current level ID = 8"), 0);
}

struct RoomCheck : engine::testing::NamedCase {
    int level;
    bool firstOpenRoom;
    int earned;  // before the win's 50
    bool opens;
    int room;  // the room the popup is set to
};

class WinRoomCheckTest : public WinScreenTest, public ::testing::WithParamInterface<RoomCheck> {};

// The room check 1.5 s after the win screen opened, by earned coins and the level reached.
TEST_P(WinRoomCheckTest, TheRoomOpensOnceEnoughCoinsAreEarned) {
    const RoomCheck& c = GetParam();
    LocalStorage::SetFirstOpenRoom(c.firstOpenRoom);
    LocalStorage::SetTotalCoinEarned(c.earned);
    Play(c.level, c.level, c.level);
    WinIt();
    world->StepSeconds(1.45);
    EXPECT_FALSE(RoomOpen());
    world->StepSeconds(0.5);
    EXPECT_EQ(RoomOpen(), c.opens);
    EXPECT_EQ(ui().roomPopup->RoomOpenID, c.room);
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), c.opens ? 0 : c.earned + 50);
    EXPECT_EQ(LocalStorage::FirstOpenRoom(), c.firstOpenRoom || c.opens);
    EXPECT_EQ(LocalStorage::OpenRoomAtLV30(), c.opens && c.level == 30);
    EXPECT_EQ(LocalStorage::OpenRoomAtLV60(), c.opens && c.level == 60);
    // The room opens in place of the win screen; no next level.
    EXPECT_EQ(ActiveSelf(win()), !c.opens);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_" + std::to_string(c.level));
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, WinRoomCheckTest,
    ::testing::Values(RoomCheck{{"Level7Earned199"}, 7, false, 199, false, 1},
                      RoomCheck{{"Level7Earned200"}, 7, false, 200, true, 1},
                      RoomCheck{{"Level7FirstOpeningEarned449"}, 7, true, 449, false, 1},
                      RoomCheck{{"Level7FirstOpeningEarned450"}, 7, true, 450, true, 1},
                      RoomCheck{{"Level30Earned200OpensRoom2"}, 30, false, 200, true, 2},
                      RoomCheck{{"Level60FirstOpeningEarned450OpensRoom3"}, 60, true, 450, true, 3},
                      RoomCheck{{"Level60FirstOpeningEarned100"}, 60, true, 100, false, 1}),
    engine::testing::CaseName());

}  // namespace
}  // namespace game::testing
