/*
 * Checks what a launch opens, depending on what the preferences store holds when the scene loads.
 * Stored values are therefore written before Launch(), and the choice of screen is examined after
 * the 7 s loading screen has run out. An empty store leads into level 1, a used one to the main
 * menu, and a store with every level passed to the level grid, or back to the menu when further
 * levels exist. The remaining tests cover the one-day ad removal, the offline notice that can open
 * while loading still runs, and a second controller.
 */
#include <gtest/gtest.h>

#include "engine/Application.hpp"
#include "engine/Input.hpp"
#include "engine/Prefs.hpp"
#include "engine/testing/CaseTable.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/LoadingScreen.hpp"
#include "game/UIController/Popup/NoInternetPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

using engine::Prefs;
using GameStartTest = GameTest;

TEST_F(GameStartTest, FirstLaunchOnAnEmptyStoreGoesStraightIntoLevelOne) {
    Launch();
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_FALSE(engine::Input::multiTouchEnabled);
    // Asserted because the loop below indexes all 80 entries. Level ids and status keys count from
    // 0 while the current level number counts from 1, so level 1 is levels[0] with the key
    // "LevelStatusKey0".
    ASSERT_EQ(gc().levels.size(), 80u);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(gc().levels[i].id, i);
    EXPECT_EQ(Prefs::GetInt("LevelStatusKey0", 0), 2);  // level 1 in progress
    EXPECT_EQ(gc().levels[1].State(), LevelState::Lock);
    EXPECT_EQ(gc().currentLevelID, 1);

    // The loading screen runs for 7 s; nothing else opens meanwhile.
    world->Step();
    EXPECT_TRUE(ui().loadingPopup->container->activeSelf());
    // One frame plus 6.9 s is about 6.92 s, just short of the end; the 0.2 s further down brings
    // it to about 7.12 s, just past it.
    world->StepSeconds(6.9);
    EXPECT_FALSE(gc().currentLevelPrefab);
    EXPECT_FALSE(ui().currentUI);
    // The flag is still set while loading, so a launch that ends before this point leaves the next
    // one a first launch too.
    EXPECT_TRUE(LocalStorage::FirstOpen());

    world->StepSeconds(0.2);
    EXPECT_FALSE(ui().loadingPopup->container->activeSelf());
    EXPECT_TRUE(world->log().Contains("Show First Interstitial Ad"));
    ASSERT_TRUE(gc().currentLevelPrefab);
    EXPECT_EQ(gc().currentLevelPrefab->name(), "Level_1");
    EXPECT_EQ(gc().currentLevelPrefab->transform()->parent(), gc().levelParent.Get());
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
    EXPECT_TRUE(Shown(ui().gamePlay.Get()));
    EXPECT_FALSE(Shown(ui().mainMenu.Get()));
    EXPECT_EQ(PlayingMusic(), "GamePlay");
    EXPECT_FALSE(LocalStorage::FirstOpen());
    EXPECT_EQ(ui().gamePlay->textLevel->text, "Level 1");
    EXPECT_EQ(ui().gamePlay->textLevelCaption->text, "Wake up the sleepy cat");
    // An exact count, since a level loaded twice would still look right in the checks above.
    EXPECT_EQ(world->log().Count("Load Level 01"), 1);
    // Level 1 shows its first hint by itself.
    EXPECT_TRUE(world->log().Contains("Showed Hint Hint_TapAlarm"));
    EXPECT_TRUE(level()->hintShowed);
}

TEST_F(GameStartTest, ALaterLaunchOpensTheMainMenu) {
    // An empty store counts as a first launch, so each test of a later launch has to clear this
    // flag itself.
    LocalStorage::SetFirstOpen(false);
    LocalStorage::SetCurrentLevelID(12);
    LaunchPastLoading();
    EXPECT_EQ(gc().currentLevelID, 12);
    EXPECT_TRUE(IsCurrent(ui().mainMenu.Get()));
    EXPECT_TRUE(Shown(ui().mainMenu.Get()));
    EXPECT_EQ(PlayingMusic(), "MainMenu");
    // The missing key shows that the launch wrote no status for level 1 at all; reading it with a
    // default could not tell that apart.
    EXPECT_FALSE(gc().currentLevelPrefab);
    // Level 1 is not set back to in progress on a later launch.
    EXPECT_FALSE(Prefs::HasKey("LevelStatusKey0"));
}

// The store says all levels are passed with level 60 as the last, but there are 80. The launch
// clears the flag and moves to 60 + 1 = 61, both in the store and in the running controller.
TEST_F(GameStartTest, PassedAllWithLevelsAddedSinceMovesOnToTheNextLevel) {
    LocalStorage::SetFirstOpen(false);
    LocalStorage::SetCurrentLevelID(60);
    LocalStorage::SetIsPassedAllLevel(true);
    LaunchPastLoading();
    EXPECT_FALSE(LocalStorage::IsPassedAllLevel());
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 61);
    EXPECT_EQ(gc().currentLevelID, 61);
    EXPECT_TRUE(IsCurrent(ui().mainMenu.Get()));
    EXPECT_EQ(PlayingMusic(), "MainMenu");
}

TEST_F(GameStartTest, EveryLevelPassedOpensTheLevelGrid) {
    LocalStorage::SetFirstOpen(false);
    // Level 80 is the last of 80, so there is no next level to move to and the passed-all flag
    // stays set.
    LocalStorage::SetCurrentLevelID(80);
    LocalStorage::SetIsPassedAllLevel(true);
    LaunchPastLoading();
    EXPECT_TRUE(LocalStorage::IsPassedAllLevel());
    EXPECT_TRUE(ui().selectLevel->showing);
    EXPECT_TRUE(Shown(ui().selectLevel.Get()));
    EXPECT_FALSE(Shown(ui().mainMenu.Get()));
    // The grid is opened without becoming the current screen.
    EXPECT_FALSE(ui().currentUI);
    EXPECT_EQ(PlayingMusic(), "SelectLevel");
}

TEST_F(GameStartTest, UnlockAllPassesEveryLevelAndOpensTheGrid) {
    UseEditedScene([](std::string& scene) {
        const std::string off = "\"isUnlockAllLevel\": false";
        // The setting must appear in the scene text exactly as written in `off`. If it does not,
        // find() gives npos and replace() throws, so the test cannot run on an unedited scene.
        scene.replace(scene.find(off), off.size(), "\"isUnlockAllLevel\": true");
    });
    LaunchPastLoading();
    // 3 is the stored status of a passed level; a level in progress is stored as 2.
    for (int i = 0; i < 80; ++i) EXPECT_EQ(Prefs::GetInt("LevelStatusKey" + std::to_string(i), 0), 3) << i;
    EXPECT_TRUE(ui().selectLevel->showing);
    EXPECT_EQ(PlayingMusic(), "SelectLevel");
    // This path never clears the first-launch flag.
    EXPECT_TRUE(LocalStorage::FirstOpen());
}

// The name sits in the base class, which is why the table below wraps it in its own inner braces.
struct AdRemovalCase : engine::testing::NamedCase {
    bool removed;
    double hoursAgo;  // negative: no date stored
    bool expires;
};

class OneDayAdRemovalTest : public GameStartTest, public ::testing::WithParamInterface<AdRemovalCase> {};

TEST_P(OneDayAdRemovalTest, TheOneDayAdRemovalEndsAtLaunchOnceItsDayHasPassed) {
    const AdRemovalCase& c = GetParam();
    LocalStorage::SetFirstOpen(false);
    LocalStorage::SetRemoveAds1Day(c.removed);
    // A negative age stores no date, which gives the case of a removal that is switched on without
    // a known start.
    if (c.hoursAgo >= 0) LocalStorage::SetLastNoAdsDate(world->clock().Now().AddHours(-c.hoursAgo));
    Launch();
    world->StepSeconds(6.9);
    EXPECT_EQ(LocalStorage::RemoveAds1Day(), c.removed) << "tested before the loading screen ends";
    world->StepSeconds(0.2);
    // Removed 25 hours ago gives true && !true, so it is switched off; 23 hours ago gives true &&
    // !false and it stays. "NotRemoved" is false before and after, so only the log line shows that
    // no expiry ran.
    EXPECT_EQ(LocalStorage::RemoveAds1Day(), c.removed && !c.expires);
    EXPECT_EQ(world->log().Contains("SetExpireNoAds1Day"), c.expires);
}

// 23 and 25 hours lie on either side of the 24-hour limit. A removal without a date counts as
// expired.
INSTANTIATE_TEST_SUITE_P(Removals, OneDayAdRemovalTest,
                         ::testing::Values(AdRemovalCase{{"Removed25HoursAgo"}, true, 25, true},
                                           AdRemovalCase{{"RemovedWithoutADate"}, true, -1, true},
                                           AdRemovalCase{{"Removed23HoursAgo"}, true, 23, false},
                                           AdRemovalCase{{"NotRemoved"}, false, -1, false}),
                         engine::testing::CaseName());

TEST_F(GameStartTest, TheWatchdogOpensAndClosesTheOfflineNoticeWithinThreeSeconds) {
    world->SetReachable(false);
    Launch();
    world->Step();
    // Offline at launch: the notice opens during the loading screen.
    EXPECT_TRUE(ui().noInternetPopup->IsOpen);
    EXPECT_TRUE(ActiveSelf(*ui().noInternetPopup));

    world->StepSeconds(1.0);
    world->SetReachable(true);
    // StepUntil stops as soon as the condition holds and reports whether it did within the limit,
    // so the check does not depend on the exact frame of the watchdog's test.
    EXPECT_TRUE(world->StepUntil([&] { return !ui().noInternetPopup->IsOpen; }, 3.0));
    EXPECT_FALSE(ActiveSelf(*ui().noInternetPopup));

    world->StepSeconds(0.5);
    world->SetReachable(false);
    const double lost = engine::Time::timeAsDouble;
    EXPECT_TRUE(world->StepUntil([&] { return ui().noInternetPopup->IsOpen; }, 3.0));
    // The small addition absorbs rounding in the accumulated time when the notice opens right at
    // the limit.
    EXPECT_LE(engine::Time::timeAsDouble - lost, 3.0 + 1e-6);
    // Still offline: the next checks leave it open.
    world->StepSeconds(7.0);
    EXPECT_TRUE(ui().noInternetPopup->IsOpen);
}

TEST_F(GameStartTest, ASecondControllerDoesNotReplaceTheFirst) {
    Launch();
    GameController* first = GameController::Instance.Get();
    auto* second = world->Create("SecondController")->AddComponent<GameController>();
    EXPECT_EQ(GameController::Instance.Get(), first);
    // The newcomer is not switched off either: it stays active, but Instance keeps pointing to the
    // first.
    EXPECT_TRUE(ActiveSelf(*second));
}

}  // namespace
}  // namespace game::testing
