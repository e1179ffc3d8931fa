/*
 * Checks popup timing in a launched game scene by stepping the clock to just before and just after
 * each expected moment. Most tests build a bare BasePopup with MakePopup, open it, let the opening
 * finish and then watch the close: content first, background later, and an interstitial request
 * that depends on the stored level and the advertisement interval. The last test follows the real
 * loading screen through its hand-over to the main menu, then runs it a second time to see the
 * order of the steps inside it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/AnimationCurve.hpp"
#include "engine/testing/CaseTable.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/BasePopup.hpp"
#include "game/UIController/Popup/LoadingScreen.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

using PopupTest = GameTest;

// A popup with a dim background and a content object, made in the launched game scene.
BasePopup& MakePopup(engine::testing::TestWorld& world) {
    engine::SceneObject* root = world.Create("Popup");
    engine::SceneObject* bg = world.Create("Background", root);
    engine::SceneObject* content = world.Create("Container", root);
    // The component sits on the root and not on the two children that opening and closing switch
    // on and off, so the popup's own object stays active while its parts are hidden.
    BasePopup* popup = root->AddComponent<BasePopup>();
    popup->background = bg->AddComponent<engine::Image>();
    popup->container = content;
    // Both parts start hidden, as in a closed popup, so a test can tell that OnOpen itself
    // activates them.
    bg->SetActive(false);
    content->SetActive(false);
    return *popup;
}

TEST_F(PopupTest, OpeningFadesTheBackgroundAndScalesTheContentInHalfASecond) {
    Launch();
    world->Step();
    BasePopup& popup = MakePopup(*world);
    engine::SceneObject& content = *popup.container;
    engine::Image& bg = *popup.background;
    int updates = 0;
    int completes = 0;
    popup.OnOpen([&] { ++completes; }, [&] { ++updates; });
    EXPECT_TRUE(popup.isActive);
    EXPECT_TRUE(bg.gameObject()->activeSelf());
    EXPECT_TRUE(content.activeSelf());
    // No frame has run since OnOpen, so the zero alpha and scale are set by the call itself and
    // the popup cannot flash at full size first.
    EXPECT_FLOAT_EQ(bg.color.a, 0.0f);
    EXPECT_FLOAT_EQ(content.transform()->localScale().x, 0.0f);

    // Half-way along OutExpo the content is nearly full size.
    world->StepSeconds(0.25);
    // OutExpo is 1 - 2^(-10t); at 0.25 s of 0.5 s t is 0.5, which gives 1 - 1/32, about 0.969.
    EXPECT_NEAR(content.transform()->localScale().x, 1.0f - std::pow(2.0f, -5.0f), 0.03f);
    EXPECT_NEAR(bg.color.a, 1.0f - std::pow(2.0f, -5.0f), 0.03f);
    EXPECT_GT(updates, 5);
    EXPECT_EQ(completes, 0);
    // The total is now 0.52 s, just past the end, and the completion must have run exactly once.
    world->StepSeconds(0.27);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(content.transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bg.color.a, 1.0f);
}

struct StoredLevel : engine::testing::NamedCase {
    int level;
};

class PopupClosingTest : public PopupTest, public ::testing::WithParamInterface<StoredLevel> {};

TEST_P(PopupClosingTest, ClosingHidesTheContentAt0125AndTheBackgroundAt025) {
    const int stored = GetParam().level;
    // The stored values are written before Launch so that the game starts with them.
    LocalStorage::SetFirstOpen(false);
    LocalStorage::SetCurrentLevelID(stored);
    Launch();
    world->Step();
    BasePopup& popup = MakePopup(*world);
    popup.OnOpen(nullptr, nullptr);
    // The opening takes 0.5 s, so the close below starts from a fully open popup.
    world->StepSeconds(0.6);
    const int before = InterstitialRequests();
    int next = 0;
    popup.OnClose([&] { ++next; });
    world->StepSeconds(0.1);
    EXPECT_TRUE(popup.container->activeSelf());
    EXPECT_EQ(next, 0);
    // At 0.15 s the close is between its two moments: the content went at 0.125 s and the next
    // action has run, while the background stays until 0.25 s.
    world->StepSeconds(0.05);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(popup.container->activeSelf());
    EXPECT_FLOAT_EQ(popup.container->transform()->localScale().x, 0.0f);
    // InExpo: the background is still nearly opaque half-way and on until 0.25 s.
    EXPECT_TRUE(popup.background->gameObject()->activeSelf());
    EXPECT_TRUE(popup.isActive);
    // The next action has already run but the request has not been made; it belongs to the end of
    // the background's fade.
    EXPECT_EQ(InterstitialRequests(), before);
    world->StepSeconds(0.12);
    EXPECT_FALSE(popup.background->gameObject()->activeSelf());
    EXPECT_FALSE(popup.isActive);
    // Stored level 2 expects no request and stored level 3 expects one.
    EXPECT_EQ(InterstitialRequests() - before, stored >= 3 ? 1 : 0);
}

// The interstitial on closing comes from stored level 3 on.
INSTANTIATE_TEST_SUITE_P(StoredLevels, PopupClosingTest,
                         ::testing::Values(StoredLevel{{"Level2"}, 2}, StoredLevel{{"Level3"}, 3}),
                         engine::testing::CaseName());

// From stored level 3 on, the request on closing keeps the minimum interval between full-screen
// advertisements.
TEST_F(PopupTest, ClosingKeepsTheIntervalBetweenFullScreenAds) {
    LocalStorage::SetFirstOpen(false);
    LocalStorage::SetCurrentLevelID(3);
    Launch();
    world->Step();
    TORVEXA::AdsManager& ads = Ads();
    BasePopup& popup = MakePopup(*world);
    popup.OnOpen(nullptr, nullptr);
    world->StepSeconds(0.6);
    ads.AdDuration = 100.0f;
    const float shownAt = engine::Time::time;
    ads.LastTimeShowFullScreenAd = shownAt;
    popup.OnClose(nullptr);
    // 0.4 s covers the whole 0.25 s close, so the request's moment has passed and the unchanged
    // stamp shows it was held back.
    world->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(ads.LastTimeShowFullScreenAd, shownAt);
    // With no interval the same close must move the stamp, which proves that the interval alone
    // stopped the first one.
    ads.AdDuration = 0.0f;
    popup.OnOpen(nullptr, nullptr);
    world->StepSeconds(0.6);
    popup.OnClose(nullptr);
    world->StepSeconds(0.4);
    EXPECT_GT(ads.LastTimeShowFullScreenAd, shownAt);
}

TEST_F(PopupTest, ClosingWithoutANextActionStillHidesTheContent) {
    Launch();
    world->Step();
    BasePopup& popup = MakePopup(*world);
    popup.OnOpen(nullptr, nullptr);
    world->StepSeconds(0.6);
    // A null next action must not cut the close short: the content still goes by 0.15 s and the
    // popup is inactive by 0.3 s.
    popup.OnClose(nullptr);
    world->StepSeconds(0.15);
    EXPECT_FALSE(popup.container->activeSelf());
    world->StepSeconds(0.15);
    EXPECT_FALSE(popup.isActive);
}

TEST_F(PopupTest, LoadingAsksForTheFirstInterstitialThenHandsOverThenHidesAtSevenSeconds) {
    LocalStorage::SetFirstOpen(false);
    Launch();
    LoadingScreen& loading = *ui().loadingPopup;
    engine::Image& bar = *loading.slider;
    // The curve is copied, so the expected values below do not depend on what the screen does to
    // its own while it runs.
    const engine::AnimationCurve curve = loading.animationCurve;
    ASSERT_FALSE(curve.keys.empty());
    world->Step();
    EXPECT_TRUE(loading.container->activeSelf());
    // The bar follows its curve.
    for (double at : {2.0, 4.2, 6.0}) {
        world->StepUntil([&] { return engine::Time::timeAsDouble >= at; }, 8.0);
        // Engine time can stand in for the time spent loading because the screen starts with the
        // launch, close to time zero; the tolerance absorbs the small offset.
        const float t = static_cast<float>(engine::Time::timeAsDouble / LoadingScreen::duration);
        EXPECT_NEAR(bar.fillAmount, curve.Evaluate(t), 0.03f) << at;
        EXPECT_LT(bar.fillAmount, 1.0f) << at;
    }
    world->StepUntil([&] { return engine::Time::timeAsDouble >= 6.9; }, 8.0);
    EXPECT_FALSE(world->log().Contains("Show First Interstitial Ad"));
    EXPECT_FALSE(IsCurrent(ui().mainMenu.Get()));
    // From about 6.9 s this reaches about 7.05 s, so the request, the menu and the hide all fall
    // between the two sets of checks.
    world->StepSeconds(0.15);
    EXPECT_TRUE(world->log().Contains("Show First Interstitial Ad"));
    EXPECT_TRUE(IsCurrent(ui().mainMenu.Get()));
    EXPECT_FALSE(loading.container->activeSelf());
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);

    // The order within the hand-over: the request, then the completion, then the hide.
    std::vector<std::string> seen;
    bar.fillAmount = 0.0f;
    loading.Run([&] {
        // The launch has logged this line once already, so a count of 2 inside the completion
        // means this run's request came first.
        seen.push_back(world->log().Count("Show First Interstitial Ad") == 2 ? "requested" : "not requested");
        // The container is read inside the completion as well: still shown there and hidden
        // afterwards puts the hide last.
        seen.push_back(loading.container->activeSelf() ? "shown" : "hidden");
    });
    EXPECT_TRUE(loading.container->activeSelf());
    world->StepSeconds(6.9);
    EXPECT_TRUE(seen.empty());
    world->StepSeconds(0.15);
    EXPECT_EQ(seen, (std::vector<std::string>{"requested", "shown"}));
    EXPECT_FALSE(loading.container->activeSelf());
}

}  // namespace
}  // namespace game::testing
