/*
 * Opens and closes two notices of the launched game by hand, the advertisement countdown and the
 * offline notice, and steps the world's clock to see when text, fade and open state change. SetUp
 * first carries the launch past loading, so the tests start from the same settled scene. The
 * countdown is also held against the interstitial requests it makes, the offline notice against
 * the simulated network state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Time.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/NoInternetPopup.hpp"
#include "game/tests/GameFixture.hpp"

namespace game::testing {
namespace {

class NoticeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LocalStorage::SetFirstOpen(false);
        Launch();
        // Loading takes seven seconds; the extra 0.05 s lets its hand-over finish before a test
        // opens a notice.
        world->StepSeconds(7.05);
    }
    AlertShowAdsPopup& countdown() { return *ui().alertShowAdsPopup; }
    NoInternetPopup& offline() { return *ui().noInternetPopup; }
    std::string CountdownText() { return countdown()._showAdsText->text; }
};

TEST_F(NoticeTest, TheCountdownShowsThreeTwoOneThenAsksForAnInterstitialAndCloses) {
    ASSERT_TRUE(LocalStorage::FirstOpenAlertNoAdsPopup());
    // A full-screen advertisement was just shown: the countdown's request ignores the interval.
    TORVEXA::AdsManager& ads = Ads();
    ads.AdDuration = 100.0f;
    ads.LastTimeShowFullScreenAd = engine::Time::time;
    // Later counts are compared with this one, so requests made before the opening do not matter.
    const int before = InterstitialRequests();
    const float openedAt = engine::Time::time;
    countdown().OnOpen();
    EXPECT_TRUE(countdown().IsOpen);
    EXPECT_TRUE(ActiveSelf(countdown()));
    EXPECT_FALSE(LocalStorage::FirstOpenAlertNoAdsPopup());
    EXPECT_EQ(CountdownText(), "Show ADS after 3s");
    world->Step();
    EXPECT_EQ(CountdownText(), "Show ADS after 3s");
    world->StepSeconds(0.5);
    EXPECT_NEAR(countdown()._container->alpha, 1.0f, 1e-3f);
    // One frame, 0.5 s and 0.55 s make about 1.07 s since the opening, just past the first whole
    // second, so 3 has become 2.
    world->StepSeconds(0.55);
    EXPECT_EQ(CountdownText(), "Show ADS after 2s");
    world->StepSeconds(1.0);
    EXPECT_EQ(CountdownText(), "Show ADS after 1s");
    EXPECT_EQ(InterstitialRequests(), before);
    EXPECT_TRUE(countdown().IsOpen);
    ASSERT_TRUE(world->StepUntil([&] { return !countdown().IsOpen; }, 1.0));
    const float closedAt = engine::Time::time;
    EXPECT_NEAR(closedAt - openedAt, 3.0f, 0.02f);
    EXPECT_EQ(InterstitialRequests() - before, 1);
    EXPECT_FALSE(ActiveSelf(countdown()));
    EXPECT_FLOAT_EQ(countdown()._container->alpha, 0.0f);
    EXPECT_FLOAT_EQ(gc().LastTimeShowAlertAdsPopup, closedAt);
    world->Step();
    // The stamp has moved about 3 s on from the opening although AdDuration is 100, so the
    // interval did not hold the request back.
    EXPECT_NEAR(ads.LastTimeShowFullScreenAd, closedAt, 0.05f);
    // Closed for good: no second request.
    world->StepSeconds(4.0);
    EXPECT_EQ(InterstitialRequests() - before, 1);
}

TEST_F(NoticeTest, ReopeningRestartsTheCountdownAndAnEarlyCloseStopsIt) {
    const int before = InterstitialRequests();
    countdown().OnOpen();
    world->StepSeconds(1.5);
    EXPECT_EQ(CountdownText(), "Show ADS after 2s");
    countdown().OnOpen();
    EXPECT_EQ(CountdownText(), "Show ADS after 3s");
    // 3 s after the first opening the restarted countdown is still running.
    world->StepSeconds(2.0);
    EXPECT_TRUE(countdown().IsOpen);
    // This is 3.5 s after the first opening, when a countdown left over from it would already have
    // made its request at 3 s.
    EXPECT_EQ(InterstitialRequests(), before);

    countdown().OnClose();
    const float closedAt = engine::Time::time;
    EXPECT_FALSE(countdown().IsOpen);
    EXPECT_FLOAT_EQ(gc().LastTimeShowAlertAdsPopup, closedAt);
    // Only 1 s of the restarted countdown was left at the close, so 3 s is ample for a request
    // that was not stopped.
    world->StepSeconds(3.0);
    EXPECT_EQ(InterstitialRequests(), before);
    EXPECT_FALSE(countdown().IsOpen);
}

TEST_F(NoticeTest, TheOfflineNoticeStaysOpenWhileOfflineAndClosesOnceOnline) {
    world->SetReachable(false);
    offline().OnOpen();
    EXPECT_TRUE(offline().IsOpen);
    EXPECT_TRUE(ActiveSelf(offline()));
    world->StepSeconds(0.25);
    const float fading = offline()._container->alpha;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    // A second opening does nothing: the fade goes on from where it is.
    offline().OnOpen();
    EXPECT_FLOAT_EQ(offline()._container->alpha, fading);
    world->StepSeconds(0.3);
    EXPECT_NEAR(offline()._container->alpha, 1.0f, 1e-3f);

    // Closing while offline leaves it open, through the watchdog's checks too.
    offline().OnClose();
    EXPECT_TRUE(offline().IsOpen);
    EXPECT_TRUE(ActiveSelf(offline()));
    world->StepSeconds(6.5);
    EXPECT_TRUE(offline().IsOpen);

    world->SetReachable(true);
    // No frame runs between the network's return and this call, so the close comes from OnClose
    // itself and not from a periodic check.
    offline().OnClose();
    EXPECT_FALSE(offline().IsOpen);
    EXPECT_FALSE(ActiveSelf(offline()));
    EXPECT_FLOAT_EQ(offline()._container->alpha, 0.0f);
    world->StepSeconds(4.0);
    EXPECT_FALSE(offline().IsOpen);
}

}  // namespace
}  // namespace game::testing
