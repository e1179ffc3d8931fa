// The main menu through the pointer: play, the settings group and its guard, the switches, the
// doors to the popups, the logo and the native advertisement.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Application.hpp"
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

// Paths of the buttons in the scene hierarchy, as TapUi and UiObject take them. Renaming or moving
// an object in the scene means changing them here.
const char* kPlay = "MainMenu/Container/BtnPlay";
const char* kSetting = "MainMenu/Container/BtnSetting";
const char* kMusic = "MainMenu/Container/SettingGroup/BtnMusic";
const char* kSound = "MainMenu/Container/SettingGroup/BtnSound";

// Drives the real menu after a full launch. Tests call AtMenu first, since the menu and the other
// screens they reach through ui() are there only after it.
class MainMenuTest : public ScreenTest {
protected:
    // A returning player at level `n`: the launch opens the menu.
    void AtMenu(int n) {
        // The saved progress has to be in place before the launch, which reads it to choose the
        // opening screen and the resume level.
        UseAllLevels();
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(n);
        LocalStorage::SetLastLevel(n);
        LaunchPastLoading();
        ASSERT_TRUE(IsCurrent(ui().mainMenu.Get()));
    }
    MainMenu& menu() { return *ui().mainMenu; }
    engine::RectTransform& Logo() {
        engine::RectTransform& logo =
            Must(UiObject("MainMenu/Container/Logo").GetComponent<engine::RectTransform>());
        logo.Refresh();
        return logo;
    }
    // The music button's own scale stands for the whole settings group: 0 when collapsed, 1 when
    // fully expanded.
    float SettingScale() { return UiObject(kMusic).transform()->localScale().x; }
};

TEST_F(MainMenuTest, PlayLoadsTheResumeLevelBehindTheFade) {
    AtMenu(4);
    TapUi(kPlay);
    TapUi(kPlay);  // a second tap while the fade runs does nothing
    // The tap only starts the fade. No level exists yet at this point, and 0.4 seconds later it is
    // loaded.
    EXPECT_FALSE(gc().currentLevel);
    world->StepSeconds(0.4);
    ASSERT_TRUE(gc().currentLevel);
    EXPECT_EQ(gc().currentLevelID, 4);
    EXPECT_EQ(world->log().Count("Current level ID = 4"), 0);  // a load, not a next level
    EXPECT_TRUE(IsCurrent(ui().gamePlay.Get()));
    EXPECT_FALSE(Shown(ui().mainMenu.Get()));
    EXPECT_EQ(Must(world->scene().FindObjectOfType<Level>()).gameObject()->name(), "Level_4");
    world->StepSeconds(1.5);
    EXPECT_EQ(PlayingMusic(), "GamePlay");
    // A single Level in the scene shows that the second tap did not load another copy.
    EXPECT_EQ(world->scene().FindObjectsOfType<Level>().size(), 1u);
}

TEST_F(MainMenuTest, PlayWithEveryLevelPassedOpensTheGridAndLoadsNoLevel) {
    LocalStorage::SetIsPassedAllLevel(true);
    AtMenu(79);  // the fix-up at creation moves the resume point to 80 and keeps the flag off
    // The launch cleared the flag, so it is set again here. Play looks at it when tapped, which is
    // why setting it after the launch still works.
    LocalStorage::SetIsPassedAllLevel(true);
    TapUi(kPlay);
    world->StepSeconds(1.0);
    EXPECT_TRUE(ui().selectLevel->showing);
    EXPECT_FALSE(gc().currentLevel);
    EXPECT_FALSE(Shown(ui().mainMenu.Get()));
    world->StepSeconds(1.0);
    EXPECT_EQ(PlayingMusic(), "SelectLevel");
}

TEST_F(MainMenuTest, TheSettingsGroupExpandsAndCollapsesWithAHalfSecondGuard) {
    AtMenu(3);
    EXPECT_FLOAT_EQ(SettingScale(), 0.0f);
    TapUi(kSetting);
    // The flag changes with the tap itself, while the scale needs the animation to run. That is
    // why the flag is checked at once and the scale only after stepping time.
    EXPECT_TRUE(menu().settingGroupShowing);
    world->StepSeconds(0.1);
    TapUi(kSetting);  // 0.22 s after the first: ignored
    EXPECT_TRUE(menu().settingGroupShowing);
    // Together with the 0.22 s already gone, this step brings the next tap to about 0.62 s after
    // the first, past the half-second guard.
    world->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(SettingScale(), 1.0f);
    TapUi(kSetting);  // 0.6 s after the first: collapses
    EXPECT_FALSE(menu().settingGroupShowing);
    world->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(SettingScale(), 0.0f);
    // Reopened, the group starts collapsed.
    TapUi(kSetting);
    world->StepSeconds(0.6);
    // No time is stepped between closing, reopening and the checks, so the flags and the scale
    // must be reset directly and not by an animation.
    menu().OnClose();
    menu().OnOpen();
    EXPECT_FALSE(menu().settingGroupShowing);
    EXPECT_FALSE(menu().isPlaySettingAnim);
    EXPECT_FLOAT_EQ(SettingScale(), 0.0f);
}

TEST_F(MainMenuTest, SwitchesAreStoredAtOnceAndTheMusicFollows) {
    AtMenu(3);
    world->StepSeconds(1.5);
    ASSERT_EQ(PlayingMusic(), "MainMenu");
    TapUi(kSetting);
    // The switches sit in the group that starts at scale 0, so it must finish expanding before
    // they are tapped.
    world->StepSeconds(0.6);
    const engine::AssetPtr<engine::Sprite> musicOn = menu().musicEnableSprite;
    EXPECT_EQ(menu().musicImage->sprite, musicOn);
    TapUi(kMusic);
    EXPECT_FALSE(LocalStorage::IsMusicEnable());
    EXPECT_EQ(menu().musicImage->sprite, menu().musicDisableSprite);
    // The stored switch and the picture change with the tap, but the music is given 1.5 seconds to
    // stop, and the same again to return.
    world->StepSeconds(1.5);
    EXPECT_FALSE(SoundController::Instance->backgroundAudioSource->isPlaying());
    TapUi(kMusic);
    EXPECT_TRUE(LocalStorage::IsMusicEnable());
    world->StepSeconds(1.5);
    EXPECT_EQ(PlayingMusic(), "MainMenu");
    EXPECT_TRUE(SoundController::Instance->backgroundAudioSource->isPlaying());

    TapUi(kSound);
    EXPECT_FALSE(LocalStorage::IsSoundEnable());
    EXPECT_EQ(menu().soundImage->sprite, menu().soundDisableSprite);
    TapUi(kSound);
    EXPECT_TRUE(LocalStorage::IsSoundEnable());
    EXPECT_EQ(menu().soundImage->sprite, menu().soundEnableSprite);
}

TEST_F(MainMenuTest, TheSettingsDoorOpensThePrivacyPage) {
    AtMenu(3);
    TapUi(kSetting);
    world->StepSeconds(0.6);
    TapUi("MainMenu/Container/SettingGroup/BtnPrivacy");
    // A fatal check, because calling back() on an empty list is undefined behaviour.
    ASSERT_FALSE(engine::Application::OpenedURLs().empty());
    EXPECT_EQ(engine::Application::OpenedURLs().back(), Bridge::Instance()->privacyPolicyUrl);
}

// One menu button and the popup behind it. The member open is a question, not an action: it tells
// whether the popup is open now.
struct Door : engine::testing::NamedCase {
    const char* button;
    std::function<bool(UIController&)> open;
};

class MenuDoorTest : public MainMenuTest, public ::testing::WithParamInterface<Door> {};

// Each popup covers the menu: one door a launch.
TEST_P(MenuDoorTest, DoorsOpenTheirPopups) {
    const Door& c = GetParam();
    AtMenu(3);
    // The popup must be closed beforehand, or the last check would pass without the tap having
    // done anything.
    EXPECT_FALSE(c.open(ui()));
    TapUi(c.button);
    world->StepSeconds(0.5);  // the room opens behind the covered screen
    EXPECT_TRUE(c.open(ui()));
}

// The cases are built before any test has launched the game, so each lambda receives the
// UIController when called and looks up its popup then. The inner braces fill the NamedCase base.
INSTANTIATE_TEST_SUITE_P(Doors, MenuDoorTest,
                         ::testing::Values(Door{{"Shop"},
                                                "MainMenu/Container/BtnShop",
                                                [](UIController& u) { return ActiveSelf(*u.shopPopup); }},
                                           Door{{"Daily"},
                                                "MainMenu/Container/BtnDaily",
                                                [](UIController& u) { return ActiveSelf(*u.dailyPopup); }},
                                           Door{{"Spin"},
                                                "MainMenu/Container/BtnSpin",
                                                [](UIController& u) { return u.spinPopup->isActive; }},
                                           Door{{"Room"},
                                                "MainMenu/Container/BtnRoom",
                                                [](UIController& u) { return ActiveSelf(*u.roomPopup); }}),
                         engine::testing::CaseName());

TEST_F(MainMenuTest, TheMenuHooksItsNativeAdAndFetchesOnEveryOpening) {
    AtMenu(3);
    sdk::NativeAdHolder& holder = *menu().nativeAd;
    // Only the difference matters after this point: closing and reopening together must add
    // exactly one fetch, whatever the launch has already used.
    const int fetches = holder.fetches();
    EXPECT_GE(fetches, 2);  // the first frame and the opening
    EXPECT_EQ(holder.OnAdPaid.SubscriberCount(), 1);
    menu().OnClose();
    menu().OnOpen();
    EXPECT_EQ(holder.fetches(), fetches + 1);
}

TEST_F(MainMenuTest, TheLogoSitsHigherOnTallScreens) {
    // The size is set before the launch so that the menu is laid out for the tall screen from the
    // start.
    world->SetScreenSize(1080, 2340);  // aspect 0.46
    AtMenu(3);
    const float tall = Logo().anchoredPosition.y;
    // Restarting the fixture by hand gives a second launch at its default screen size within one
    // test. The order matters: the first world is taken down before the next is set up, and
    // GoogleTest's own TearDown then ends the second. The height was copied into a float above, so
    // it outlives the first menu.
    TearDown();
    SetUp();
    AtMenu(3);
    const float normal = Logo().anchoredPosition.y;
    // The expected shift is 0.54 * 300 = 162 units. With the unrounded aspect, 1080 / 2340 =
    // 0.4615, it would be about 161.54, which the tolerance of 0.5 just admits.
    EXPECT_NEAR(tall - normal, (1.0f - 0.46f) * 300.0f, 0.5f);
}

}  // namespace
}  // namespace game::testing
