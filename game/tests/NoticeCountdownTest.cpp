#include <gtest/gtest.h>

#include "engine/Time.hpp"
#include "engine/testing/CaseTable.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

using NoticeCountdownTest = GameTest;

double Now() {
    return engine::Time::timeAsDouble;
}

TEST_F(NoticeCountdownTest, TheFirstNoticeOfALaunchWaitsTenSecondsLonger) {
    Launch();
    world->Step();
    const double started = gc().LastTimeShowAlertAdsPopup;
    SetNoticeInterval(40.0f);
    LoadInterstitial();
    ASSERT_TRUE(world->StepUntil([&] { return NoticeOpen(); }, 80.0));
    EXPECT_GE(Now() - started, 50.0 - 1e-3);
    EXPECT_LE(Now() - started, 50.0 + 0.05);
}

TEST_F(NoticeCountdownTest, NeverInTheFirstFiveSecondsOfALevel) {
    UseAllLevels();
    LocalStorage::SetFirstOpen(false);
    LaunchPastLoading();
    SetNoticeInterval(0.0f);  // due 10 s after the launch
    LoadInterstitial();
    world->StepSeconds(5.0);  // 12 s: long due
    gc().LoadLevel(3);
    const double loaded = Now();
    world->StepSeconds(4.9);
    EXPECT_FALSE(NoticeOpen());
    ASSERT_TRUE(world->StepUntil([&] { return NoticeOpen(); }, 1.0));
    EXPECT_GE(Now() - loaded, 5.0);
}

TEST_F(NoticeCountdownTest, OnlyWhileAnInterstitialIsReady) {
    UseAllLevels();
    LocalStorage::SetFirstOpen(false);
    LaunchPastLoading();
    SetNoticeInterval(0.0f);
    gc().LoadLevel(3);
    world->StepSeconds(20.0);
    EXPECT_FALSE(NoticeOpen());
    LoadInterstitial();
    world->Step();
    EXPECT_TRUE(NoticeOpen());
}

struct WinAt : engine::testing::NamedCase {
    double seconds;
};

class NoticeAfterWinTest : public NoticeCountdownTest, public ::testing::WithParamInterface<WinAt> {};

TEST_P(NoticeAfterWinTest, NeverAfterTheLevelIsWon) {
    const double winAt = GetParam().seconds;
    UseAllLevels();
    LocalStorage::SetFirstOpen(false);
    LaunchPastLoading();
    SetNoticeInterval(20.0f);  // due 30 s after the launch
    LoadInterstitial();
    gc().LoadLevel(3);
    world->StepSeconds(winAt);
    gc().DOWin();
    world->StepSeconds(60.0);
    EXPECT_FALSE(NoticeOpen());
    EXPECT_FALSE(level()->allowCheckAlertShowAdsPopup);
}

// Won within the first five seconds, and won after the countdown has begun.
INSTANTIATE_TEST_SUITE_P(Wins, NoticeAfterWinTest,
                         ::testing::Values(WinAt{{"WithinTheFirstFiveSeconds"}, 1.0},
                                           WinAt{{"AfterTheCountdownBegan"}, 6.0}),
                         engine::testing::CaseName());

TEST_F(NoticeCountdownTest, NeverAfterTheLevelIsLost) {
    UseAllLevels();
    LocalStorage::SetFirstOpen(false);
    LaunchPastLoading();
    SetNoticeInterval(0.0f);  // long due once the level's first five seconds are over
    LoadInterstitial();
    gc().LoadLevel(3);
    // Lost just before the countdown would begin: the lost instance lives on behind the fade
    // for almost a second more.
    world->StepSeconds(4.6);
    gc().DOLose();
    world->StepSeconds(0.9);
    EXPECT_FALSE(NoticeOpen());
}

}  // namespace
}  // namespace game::testing
