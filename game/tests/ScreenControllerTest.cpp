/*
 * Drives the UI controller inside a launched game and checks the screen fade, the canvas fit, the
 * counters, the start-up work, the menu's ad request and the dim panel. The tests launch through
 * the fixture, call the controller or a screen directly, step the world so that timed effects run,
 * then read scene objects, stored values or the log. The store is shared with the running game, so
 * a value that start-up reads is written before the launch, or before OnStart is called again by
 * hand.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Camera.hpp"
#include "engine/Prefs.hpp"
#include "engine/Time.hpp"
#include "engine/testing/CaseTable.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/tests/ScreenFixture.hpp"

namespace game::testing {
namespace {

using ScreenControllerTest = ScreenTest;

// Alpha and the active flag are read separately, because an image can be fully clear while its
// object is still on.
float FadeAlpha(UIController& ui) {
    return ui.fadeScreenImage->color.a;
}
bool FadeShown(UIController& ui) {
    return ui.fadeScreenImage->gameObject()->activeSelf();
}

TEST_F(ScreenControllerTest, TheFadeCoversAt045RunsTheStepThenClearsAt09) {
    LaunchPastLoading();
    // Negative means the step has not run yet; any real run time is zero or more.
    double ranAt = -1;
    const double start = engine::Time::timeAsDouble;
    ui().StartFadeScreen([&] { ranAt = engine::Time::timeAsDouble - start; });
    EXPECT_TRUE(FadeShown(ui()));
    EXPECT_TRUE(ui().IsFadingScreen());
    world->StepSeconds(0.43);
    EXPECT_LT(ranAt, 0);
    // Stops on the first frame after the step has run, so the alpha below is read at the moment of
    // full cover, before the second half has cleared much of it.
    ASSERT_TRUE(world->StepUntil([&] { return ranAt >= 0; }, 0.1));
    EXPECT_NEAR(ranAt, 0.45, 0.02);
    EXPECT_NEAR(FadeAlpha(ui()), 1.0f, 1e-4);
    world->StepSeconds(0.43);
    EXPECT_TRUE(FadeShown(ui()));
    // About 0.45 + 0.43 = 0.88 s was still inside the fade; 0.04 s more makes 0.92 s, just past
    // its end at 0.9 s.
    world->StepSeconds(0.04);
    EXPECT_FALSE(FadeShown(ui()));
    EXPECT_FALSE(ui().IsFadingScreen());

    // Without a step the fade still runs both halves.
    ui().StartFadeScreen(nullptr);
    world->StepSeconds(0.92);
    EXPECT_FALSE(FadeShown(ui()));
    EXPECT_FALSE(ui().IsFadingScreen());
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

struct AspectCase : engine::testing::NamedCase {
    float aspect;
    float match;
};

// The screen fixture has no parameter of its own, so WithParamInterface is mixed in to make TEST_P
// and GetParam work.
class CanvasMatchTest : public ScreenControllerTest, public ::testing::WithParamInterface<AspectCase> {};

// The cases fit an aspect rounded to two decimals and compared with 0.5: 0.4949 becomes 0.49 and
// gives 0, 0.506 becomes 0.51 and gives 1, and 0.504 becomes 0.50 and leaves the authored match
// alone. OnStart has to follow SetAspect, since it works from the camera's aspect at that moment.
TEST_P(CanvasMatchTest, TheCanvasMatchFollowsTheRoundedAspect) {
    const AspectCase& c = GetParam();
    Launch();
    Must(engine::Camera::main()).SetAspect(c.aspect);
    ui().OnStart();
    EXPECT_EQ(ui().canvasScaler->matchWidthOrHeight, c.match);
    EXPECT_EQ(ui().canvas.Get(), ui().GetComponent<engine::Canvas>());
}

// 0.5 is the authored match of the scene's scaler.
INSTANTIATE_TEST_SUITE_P(Aspects, CanvasMatchTest,
                         ::testing::Values(AspectCase{{"Aspect04949"}, 0.4949f, 0.0f},
                                           AspectCase{{"Aspect0504"}, 0.504f, 0.5f},
                                           AspectCase{{"Aspect0506"}, 0.506f, 1.0f},
                                           AspectCase{{"Aspect04"}, 0.4f, 0.0f}),
                         engine::testing::CaseName());

// At aspect 0.46 an offset of 300 lifts the object by 162, which is 300 * (1 - 0.46), so y goes
// from 10 to 172 and z is set to 0. At 0.5625 the position stays as it was. The position is reset
// on each pass so that the first shift does not carry into the second.
TEST_F(ScreenControllerTest, CalibrationMovesUpOnlyBelowAspect056) {
    Launch();
    engine::SceneObject* logo = world->Create("Logo");
    for (auto [aspect, y] : {std::pair{0.46f, 162.0f}, std::pair{0.5625f, 10.0f}}) {
        logo->transform()->SetLocalPosition({5, 10, 7});
        Must(engine::Camera::main()).SetAspect(aspect);
        ui().CalibrationObject(logo, 300);
        const engine::Vector3 p = logo->transform()->localPosition();
        EXPECT_NEAR(p.y, aspect < 0.5f ? 10 + 162.0f : y, 1e-3) << aspect;
        EXPECT_EQ(p.x, 5.0f);
        EXPECT_EQ(p.z, aspect < 0.5f ? 0.0f : 7.0f);
    }
}

TEST_F(ScreenControllerTest, CountersChangeTheStoreAtOnceAndSaturate) {
    Launch();
    LocalStorage::SetCoin(500);
    LocalStorage::SetTotalCoinEarned(900);
    ui().coinContainer->Show();
    // The change is signed and goes to both stored numbers: 500 - 200 = 300 and 900 - 200 = 700.
    ui().OnCoinChanged(-200, true);
    EXPECT_EQ(LocalStorage::Coin(), 300);
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 700);
    EXPECT_EQ(TextOf("CoinContainer/CoinText"), "300");
    // Without the refresh the counter keeps its old text.
    ui().OnCoinChanged(50, false);
    EXPECT_EQ(LocalStorage::Coin(), 350);
    EXPECT_EQ(TextOf("CoinContainer/CoinText"), "300");

    // The in-level screen's badge follows, open or not.
    ui().OnHintChanged(1);
    EXPECT_EQ(LocalStorage::Hint(), 1);
    EXPECT_EQ(ui().gamePlay->hintNumberText->text, "1");
    ui().OnSkipChanged(2);
    EXPECT_EQ(ui().gamePlay->skipNumberText->text, "2");
    ui().OnPowerUpChanged(-3);
    EXPECT_EQ(LocalStorage::PowerUp(), -3);  // no clamping: spenders check first

    // Never past the int range, either way.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    LocalStorage::SetCoin(kMax - 10);
    LocalStorage::SetTotalCoinEarned(kMax);
    // A plain int sum would overflow here: kMax - 10 + 50 stops at kMax, and the total, already
    // there, stays put. Below, kMin + 1 - 5 stops at kMin in the same way.
    ui().OnCoinChanged(50, true);
    EXPECT_EQ(LocalStorage::Coin(), kMax);
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), kMax);
    LocalStorage::SetHint(kMin + 1);
    ui().OnHintChanged(-5);
    EXPECT_EQ(LocalStorage::Hint(), kMin);
}

TEST_F(ScreenControllerTest, OnStartSetsUpTheShopByTheFirstOpenFlagAndChecksTheDailyReward) {
    Launch();
    // The first set-up stores every item locked but item 0 and wears nothing.
    engine::Prefs::SetInt("ShopItem_hat_2", 1);
    LocalStorage::SetCurrentHatID(2);
    LocalStorage::SetFirstOpen(true);
    // Hat 2 was stored as owned and worn, so the checks below can only pass if this call really
    // resets the store. The -1 default tells a missing key from a stored 0.
    ui().OnStart();
    EXPECT_EQ(engine::Prefs::GetInt("ShopItem_hat_2", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("ShopItem_hat_0", -1), 1);
    EXPECT_EQ(LocalStorage::CurrentHatID(), 0);
    EXPECT_EQ(world->log().Count("Check reward notification True"), 1);
    // The regular set-up keeps the stored states.
    engine::Prefs::SetInt("ShopItem_hat_2", 1);
    LocalStorage::SetFirstOpen(false);
    ui().OnStart();
    EXPECT_EQ(engine::Prefs::GetInt("ShopItem_hat_2", -1), 1);
    // This is the second set-up in one launch, so equal sizes also show that the list is rebuilt
    // and not appended to.
    EXPECT_EQ(ui().shopPopup->allItems.size(), ui().shopPopup->hats.size() + ui().shopPopup->skins.size());
    EXPECT_EQ(world->log().Count("Check reward notification True"), 2);
    // The room data was set up once, when the controller was created, not by the finishing start.
    EXPECT_EQ(world->log().Count("First Room Setup"), 1);
}

struct StoredLevel : engine::testing::NamedCase {
    int level;
};

class FullScreenInterstitialTest : public ScreenControllerTest,
                                   public ::testing::WithParamInterface<StoredLevel> {};

// The stored level is written before the launch, and requests are counted as a difference, so any
// made during the launch do not matter. Level 2 adds none and level 3 adds one, which pins the
// threshold from both sides.
TEST_P(FullScreenInterstitialTest, FullScreensRequestAnInterstitialFromStoredLevelThree) {
    const int stored = GetParam().level;
    LocalStorage::SetFirstOpen(false);
    LocalStorage::SetCurrentLevelID(stored);
    LaunchPastLoading();
    const int before = InterstitialRequests();
    ui().mainMenu->OnOpen();
    EXPECT_TRUE(IsCurrent(ui().mainMenu.Get()));
    EXPECT_EQ(InterstitialRequests() - before, stored >= 3 ? 1 : 0);
    ui().mainMenu->OnClose();
    EXPECT_FALSE(Shown(ui().mainMenu.Get()));
    EXPECT_TRUE(IsCurrent(ui().mainMenu.Get()));  // closing leaves the current screen
}

INSTANTIATE_TEST_SUITE_P(StoredLevels, FullScreenInterstitialTest,
                         ::testing::Values(StoredLevel{{"Level2"}, 2}, StoredLevel{{"Level3"}, 3}),
                         engine::testing::CaseName());

// The panel stops at alpha 190/255, about 0.75, and never turns opaque. A fade-in started during a
// fade-out does not cancel the hiding at its end, so code that needs the panel again must wait
// until the fade-out is over.
TEST_F(ScreenControllerTest, TheDimPanelFadesInAndEndsHiddenAfterFadeOut) {
    Launch();
    engine::Image& panel = *ui()._panelPopup;
    ui().FadeInPanel();
    world->Step();
    EXPECT_TRUE(panel.gameObject()->activeSelf());
    world->StepSeconds(0.25);
    EXPECT_NEAR(panel.color.a, 190.0f / 255.0f, 1e-5);
    ui().FadeOutPanel();
    world->StepSeconds(0.1);
    ui().FadeInPanel();  // within the fade-out: the fade-out still hides the panel
    world->StepSeconds(0.3);
    EXPECT_FALSE(panel.gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::testing
