#include <gtest/gtest.h>

#include "engine/testing/CaseTable.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/Win.hpp"
#include "game/tests/ScreenFixture.hpp"

namespace game::testing {
namespace {

using InLevelScreenTest = ScreenTest;

const char* kHint = "GamePlay/Container/BtnHint";
const char* kSkip = "GamePlay/Container/BtnSkip";
const char* kBack = "GamePlay/Container/BtnBack";

TEST_F(InLevelScreenTest, AStoredHintIsSpentAndShown) {
    LocalStorage::SetHint(2);
    PlayLevel(3);
    EXPECT_TRUE(On(kHint));
    EXPECT_EQ(TextOf("GamePlay/Container/BtnHint/HintNumber/HintNumberText"), "2");
    TapUi(kHint);
    EXPECT_EQ(LocalStorage::Hint(), 1);
    EXPECT_TRUE(level()->isShowingHint);
}

TEST_F(InLevelScreenTest, WithoutStoredHintsARewardedAdPaysForTheHint) {
    PlayLevel(3);
    SetRewardedReady();
    EXPECT_TRUE(On("GamePlay/Container/BtnHint/HintVideo"));
    TapUi(kHint);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 1);
    EXPECT_FALSE(level()->isShowingHint);
    world->Step();
    ASSERT_TRUE(PlayThroughRewarded());
    world->Step();
    world->Step();
    EXPECT_TRUE(level()->isShowingHint);
    EXPECT_EQ(LocalStorage::Hint(), 0);
}

struct LevelRow : engine::testing::NamedCase {
    int level;
};

class HintButtonTest : public InLevelScreenTest, public ::testing::WithParamInterface<LevelRow> {};

TEST_P(HintButtonTest, LevelsOneAndTwoHaveNoHintButton) {
    const int n = GetParam().level;
    PlayLevel(n);
    EXPECT_EQ(On(kHint), n >= 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, HintButtonTest,
                         ::testing::Values(LevelRow{{"Level1"}, 1}, LevelRow{{"Level2"}, 2},
                                           LevelRow{{"Level3"}, 3}),
                         engine::testing::CaseName());

TEST_F(InLevelScreenTest, AStoredSkipGivesFiftyCoinsAndIsSpentOnlyOnce) {
    LocalStorage::SetSkip(2);
    LocalStorage::SetCoin(10);
    LocalStorage::SetTotalCoinEarned(10);
    PlayLevel(3);
    TapUi(kSkip);
    // A second tap while the fade runs does nothing.
    TapUi(kSkip);
    EXPECT_EQ(LocalStorage::Skip(), 1);
    EXPECT_EQ(LocalStorage::Coin(), 60);
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 60);
    world->StepSeconds(1.0);
    EXPECT_EQ(gc().currentLevelID, 4);
}

TEST_F(InLevelScreenTest, ASkipPaidByAnAdvertisementGivesNoCoins) {
    LocalStorage::SetCoin(10);
    PlayLevel(3);
    SetRewardedReady();
    TapUi(kSkip);
    world->Step();
    ASSERT_TRUE(PlayThroughRewarded());
    world->StepSeconds(1.0);
    EXPECT_EQ(gc().currentLevelID, 4);
    EXPECT_EQ(LocalStorage::Coin(), 10);
}

TEST_F(InLevelScreenTest, BackLeavesForTheGridAndTheHappyEndingOfTheLeftLevelNeverComes) {
    PlayLevel(3);
    ui().gamePlay->OnSavePalOpen();
    TapUiNoWait(kBack);
    world->StepSeconds(0.12);
    TapUi(kBack);  // the second tap is ignored: one fade, one navigation
    // Past the moment the win screen would have opened (1.5 s after the hand-over).
    world->StepSeconds(2.0);
    EXPECT_FALSE(IsCurrent(ui().win.Get()));
    EXPECT_TRUE(ui().selectLevel->showing);
    EXPECT_FALSE(Shown(ui().gamePlay.Get()));
    EXPECT_FALSE(gc().currentLevel);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 0);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(world->log().Lines(engine::LogLevel::Error));
}

// Replay within the half second: the fresh instance is not won by the old hand-over.
TEST_F(InLevelScreenTest, ReplayRightAfterTheHandOverIsNotWonByIt) {
    PlayLevel(3);
    ui().gamePlay->OnSavePalOpen();
    TapUi("GamePlay/Container/BtnReplay");
    world->StepSeconds(2.0);
    EXPECT_FALSE(IsCurrent(ui().win.Get()));
    EXPECT_FALSE(level()->isWin);
    EXPECT_FALSE(level()->isHappyEnding);
}

TEST_F(InLevelScreenTest, TheHappyEndingComesHalfASecondAfterTheHandOver) {
    PlayLevel(3);
    ui().gamePlay->OnSavePalOpen();
    world->StepSeconds(0.45);
    EXPECT_FALSE(level()->isWin);
    world->StepSeconds(0.1);
    EXPECT_TRUE(level()->isHappyEnding);
    EXPECT_TRUE(level()->isWin);
    // Won: the buttons do nothing.
    LocalStorage::SetHint(1);
    TapUi(kHint);
    EXPECT_EQ(LocalStorage::Hint(), 1);
}

TEST_F(InLevelScreenTest, FreeCoinsFlyFromThePopupAfterTheAdvertisement) {
    LocalStorage::SetCoin(0);
    PlayLevel(3);
    SetRewardedReady();
    TapUi("GamePlay/Container/BtnCoin");
    world->Step();
    ASSERT_TRUE(PlayThroughRewarded());
    world->Step();
    EXPECT_TRUE(On("GamePlay/Container/AddCoinPopup"));
    world->StepSeconds(0.6);
    EXPECT_EQ(LocalStorage::Coin(), 50);
    ASSERT_TRUE(world->StepUntil([&] { return !On("GamePlay/Container/AddCoinPopup"); }, 5.0));
    EXPECT_FALSE(ui().coinContainer->gameObject()->activeSelf());
    EXPECT_FALSE(ui().IsFlyingCoin);
}

TEST_F(InLevelScreenTest, AHintIsPaidForOnlyWhileTheLevelHasAStepLeftToShow) {
    // Past the last step with no reload pending: neither a stored hint nor an advertisement.
    LocalStorage::SetHint(2);
    PlayLevel(3);
    // The level's first frame (run by PlayLevel) starts the steps at 0, so the step is set
    // after it; level 3's template has two steps.
    ASSERT_FALSE(level()->hints.empty());
    level()->CurrentHintStep = static_cast<int>(level()->hints.size());
    ASSERT_FALSE(level()->reloadLevelToShowHint);
    TapUi(kHint);
    EXPECT_EQ(LocalStorage::Hint(), 2);
    EXPECT_FALSE(level()->isShowingHint);
    LocalStorage::SetHint(0);
    SetRewardedReady();
    TapUi(kHint);
    EXPECT_EQ(world->log().Count("Show Rewarded Ad"), 0);

    // On the last step there is still one to show: the tap pays as before.
    LocalStorage::SetHint(2);
    level()->CurrentHintStep = static_cast<int>(level()->hints.size()) - 1;
    TapUi(kHint);
    EXPECT_EQ(LocalStorage::Hint(), 1);
    EXPECT_TRUE(level()->isShowingHint);
}

}  // namespace
}  // namespace game::testing
