// The second primary network: its start, the growing retry of both kinds with their own
// counters, the entries it writes for the revenue choice, what the one-day removal skips, its
// impression reports, the pause and the test suite, and a settings record without an app key.
#include <functional>
#include <variant>

#include "ServicesFixture.hpp"
#include "engine/Prefs.hpp"
#include "sdk/Analytics.hpp"
#include "sdk/Attribution.hpp"
#include "sdk/Dispatch.hpp"

using namespace services_test;
using Kind = sdk::MediationB::Kind;

namespace {

class IronSourceMediationTest : public ServicesTest {
protected:
    // Returns the scene after the SDK has reported its start, when one load of each kind has been
    // made. EXPECT is used because the fatal ASSERT macros cannot return from a function with a
    // result.
    AdsScene Live() {
        AdsScene s = StartedAdsScene();
        EXPECT_TRUE(B().CompleteInit());
        return s;
    }
    // Counts the calls in the SDK's journal since the start, so tests compare totals, or
    // differences from an earlier total.
    int Loads(Kind kind) const {
        return B().journal().Count(kind == Kind::Interstitial ? "LoadInterstitial" : "LoadRewardedVideo");
    }
    // Fails the pending load and steps until the adapter loads again; the wait in seconds.
    double FailAndWait(Kind kind) {
        // The count is taken before the failure so that the retry is the first load to exceed it.
        const int before = Loads(kind);
        EXPECT_TRUE(B().FailLoad(kind));
        const double failedAt = engine::Time::timeAsDouble;
        EXPECT_TRUE(world->StepUntil([&] { return Loads(kind) > before; }, 100.0));
        const char* call = kind == Kind::Interstitial ? "LoadInterstitial" : "LoadRewardedVideo";
        // The wait is measured to the time the journal recorded for the load call, not to the
        // moment the stepping loop noticed it.
        return B().journal().Last(call)->time - failedAt;
    }
};

TEST_F(IronSourceMediationTest, StartsWithItsKeyAndManualRewardedLoadsThenLoadsBothKinds) {
    AdsScene s = StartedAdsScene();
    EXPECT_EQ(B().AppKey(), s.ironSource->appKey);
    EXPECT_TRUE(B().ManualLoadRewardedVideo());
    // Nothing may be loaded until the SDK reports that its start is complete.
    EXPECT_EQ(Loads(Kind::Interstitial), 0);
    ASSERT_TRUE(B().CompleteInit());
    EXPECT_TRUE(Logged("IronSource initialization complete."));
    EXPECT_EQ(Loads(Kind::Interstitial), 1);
    EXPECT_EQ(Loads(Kind::Rewarded), 1);
    EXPECT_EQ(B().OnImpressionDataReady.SubscriberCount(), 1);

    ASSERT_TRUE(B().FillLoad(Kind::Interstitial, RevenueB(0.004)));
    EXPECT_TRUE(Logged("OnInterstitialAdLoaded"));
    EXPECT_EQ(s.manager->InterstitialAdCollection.Find("ironSource")->revenue, 0.004);
    ASSERT_TRUE(B().FillLoad(Kind::Rewarded, RevenueB(0.02)));
    EXPECT_TRUE(Logged("OnRewardedAdLoaded"));
    EXPECT_EQ(s.manager->RewardedAdCollection.Find("ironSource")->revenue, 0.02);
    EXPECT_TRUE(s.ironSource->IsInterstitialAdReady());
    EXPECT_TRUE(s.ironSource->IsRewardedAdReady());
}

TEST_F(IronSourceMediationTest, ThreeRewardedFailuresRetryAtTwoFourEightAndLeaveTheInterstitialAlone) {
    AdsScene s = Live();
    const int interstitialLoads = Loads(Kind::Interstitial);
    // Each failure raises the attempt count and doubles the wait: attempts 1, 2 and 3 give 2, 4
    // and 8 seconds.
    for (double delay : {2.0, 4.0, 8.0}) {
        SCOPED_TRACE(delay);
        const double waited = FailAndWait(Kind::Rewarded);
        // The retry runs on a frame, so it may come up to one frame after the delay but not before
        // it; 1e-4 allows for rounding.
        EXPECT_GE(waited, delay - 1e-4);
        EXPECT_LT(waited, delay + world->dt() + 1e-4);
    }
    EXPECT_TRUE(Logged("OnRewardedAdLoadFailed: No fill (code 509)"));
    EXPECT_EQ(s.ironSource->retryRewardedAttempt, 3);
    EXPECT_EQ(s.ironSource->retryInterstitialAttempt, 0);
    EXPECT_EQ(Loads(Kind::Interstitial), interstitialLoads);

    // A successful interstitial load does not reset the rewarded counter.
    ASSERT_TRUE(B().FailLoad(Kind::Interstitial));
    EXPECT_EQ(s.ironSource->retryInterstitialAttempt, 1);
    // Three seconds suffice if the interstitial starts from its own first wait of 2 seconds; had
    // it shared the rewarded counter, the wait would have gone on growing past 8.
    ASSERT_TRUE(world->StepUntil([&] { return Loads(Kind::Interstitial) > interstitialLoads; }, 3.0));
    ASSERT_TRUE(B().FillLoad(Kind::Interstitial));
    EXPECT_EQ(s.ironSource->retryInterstitialAttempt, 0);
    EXPECT_EQ(s.ironSource->retryRewardedAttempt, 3);
}

TEST_F(IronSourceMediationTest, AReadyReportWithoutRevenueResetsTheCounterAndWritesNothing) {
    AdsScene s = Live();
    // One failure first brings the counter to 1, so that the reset to 0 can be seen.
    FailAndWait(Kind::Interstitial);
    ASSERT_TRUE(B().FillLoad(Kind::Interstitial, RevenueB(std::nullopt)));
    EXPECT_EQ(s.ironSource->retryInterstitialAttempt, 0);
    EXPECT_FALSE(s.manager->InterstitialAdCollection.ContainsKey("ironSource"));
}

TEST_F(IronSourceMediationTest, ClosesMoveTheClockAndReloadAndTheRewardRunsOnceFromTheQueue) {
    AdsScene s = Live();
    ASSERT_TRUE(B().FillLoad(Kind::Interstitial));
    ASSERT_TRUE(B().FillLoad(Kind::Rewarded));
    world->StepSeconds(2.0);
    s.ironSource->ShowInterstitialAd();
    ASSERT_TRUE(B().PlayThrough(Kind::Interstitial));
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, engine::Time::time);
    // One load came from the start and the second from the close of the ad.
    EXPECT_EQ(Loads(Kind::Interstitial), 2);

    int rewards = 0;
    s.ironSource->ShowRewardedAd([&] { ++rewards; });
    ASSERT_TRUE(B().PlayThrough(Kind::Rewarded));
    sdk::Dispatch::Settle();  // the reward may come from the SDK's thread
    EXPECT_TRUE(Logged("Rewarded ad received reward"));
    EXPECT_EQ(Loads(Kind::Rewarded), 2);
    // The reward callback is queued for the main thread and runs in a frame, so a step is needed
    // before the count is checked.
    world->Step();
    EXPECT_EQ(rewards, 1);
    // The kept callback is cleared once it has run, so a later ad cannot pay the same reward
    // again.
    EXPECT_FALSE(s.ironSource->OnRewardEarned);

    // A failed show reloads at once and leaves the clock.
    ASSERT_TRUE(B().FillLoad(Kind::Rewarded));
    world->StepSeconds(1.0);
    // A second has passed since the last close, so if the failed show moved the clock, the
    // comparison below would see it.
    const float clock = s.manager->LastTimeShowFullScreenAd;
    s.ironSource->ShowRewardedAd([&] { ++rewards; });
    ASSERT_TRUE(B().FailShow(Kind::Rewarded));
    EXPECT_EQ(Loads(Kind::Rewarded), 3);
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, clock);
    world->Step(2);
    // The callback handed to the failed show is not run, so the count stays at the one reward
    // earned before.
    EXPECT_EQ(rewards, 1);
}

TEST_F(IronSourceMediationTest, UnderNoAdsAtStartOnlyRewardedThenTheExpiryAddsTheInterstitialOnce) {
    // The flag has to be stored before the scene is created, because it decides which handlers and
    // loads are set up at the start.
    engine::Prefs::SetInt("IsNoAds", 1);
    AdsScene s = Live();
    EXPECT_EQ(Loads(Kind::Interstitial), 0);
    EXPECT_EQ(Loads(Kind::Rewarded), 1);
    EXPECT_EQ(B().Interstitial.OnAdReady.SubscriberCount(), 0);
    s.manager->SetExpireNoAds1Day();
    s.manager->SetExpireNoAds1Day();
    // Each of the two expiry calls loads an interstitial, taking the count from 0 to 2, while the
    // handlers are attached a single time. A second subscription would make one SDK event run the
    // adapter's handler twice.
    EXPECT_EQ(Loads(Kind::Interstitial), 2);
    for (int n : {B().Interstitial.OnAdReady.SubscriberCount(), B().Interstitial.OnAdClosed.SubscriberCount(),
                  B().Rewarded.OnAdReady.SubscriberCount(), B().Rewarded.OnAdRewarded.SubscriberCount(),
                  B().Rewarded.OnAdClosed.SubscriberCount()})
        EXPECT_EQ(n, 1);
}

TEST_F(IronSourceMediationTest, AnImpressionSendsSixParametersInOrderAndAbsentDataSendsNothing) {
    Live();
    // Of the three reports, the first has no data and the second no revenue, so just the third may
    // be sent on. Its fields arrive as format interstitial, source NetY, unit inst3, placement
    // Level and value 0.0125.
    B().RaiseImpression(std::nullopt);
    B().RaiseImpression(
        sdk::MediationB::ImpressionData{"rewarded_video", "NetX", "inst7", "Home", std::nullopt});
    B().RaiseImpression(sdk::MediationB::ImpressionData{"interstitial", "NetY", "inst3", "Level", 0.0125});
    EXPECT_TRUE(sdk::Analytics::Instance().Events().empty()) << "queued for the main thread";
    world->Step();
    const auto events = sdk::Analytics::Instance().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression");
    const std::vector<sdk::Analytics::Parameter> expected{
        {"ad_platform", "ironSource"}, {"ad_source", "NetY"}, {"ad_unit_name", "inst3"},
        {"ad_format", "interstitial"}, {"currency", "USD"},   {"value", 0.0125},
    };
    // The vectors are compared element by element, so the order of the parameters is checked along
    // with their values.
    EXPECT_EQ(events[0].parameters, expected);
    EXPECT_TRUE(Logged("ironSource Ad Revenue: 0.0125"));
    const auto revenues = sdk::Attribution::Instance().AdRevenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].source, "ironsource_sdk");
    EXPECT_EQ(revenues[0].adRevenueNetwork, "NetY");
    EXPECT_EQ(revenues[0].adRevenueUnit, "interstitial");
    EXPECT_EQ(revenues[0].adRevenuePlacement, "Level");
    ASSERT_EQ(sdk::Attribution::Instance().Events().size(), 1u);
    EXPECT_EQ(sdk::Attribution::Instance().Events()[0].eventToken, "imp01");
}

TEST_F(IronSourceMediationTest, PauseAndTheTestSuiteReachTheSdk) {
    AdsScene s = Live();
    s.ironSource->OnApplicationPause(true);
    EXPECT_TRUE(B().IsPaused());
    s.ironSource->OnApplicationPause(false);
    EXPECT_FALSE(B().IsPaused());
    s.ironSource->ShowTestSuite();
    s.ironSource->LaunchTestSuite();
    EXPECT_EQ(B().TestSuiteLaunched(), 2);
}

// Without an app key: one "not used" line, never ready, no completion kept, no SDK call.
TEST_F(IronSourceMediationTest, WithoutAnAppKeyTheNetworkStaysOutOfUse) {
    engine::testing::TempFolder content;
    content.Write("AdsSettings/IronSourceSettings.json", R"({"androidAppKey": "", "iOSAppKey": ""})");
    // The settings with empty keys must be in place before the scene is created, so that the
    // adapter starts with them.
    world->UseContent(content.path());
    AdsScene s = CreateAdsScene(R"(, "testMode": true)");
    world->Step();
    s.ironSource->LoadInterstitialAd();
    s.ironSource->LoadRewardedAd();
    s.ironSource->ShowInterstitialAd();
    s.ironSource->ShowRewardedAd([] {});
    s.ironSource->InititializeAllAds();
    s.ironSource->OnApplicationPause(true);
    s.ironSource->ShowTestSuite();
    // Retry waits such as 2, 4 and 8 seconds would run out well within this time, so a retry
    // started by one of the calls above would leave a load in the journal.
    world->StepSeconds(70.0);
    EXPECT_EQ(world->log().Count("IronSource is not used."), 1);
    EXPECT_FALSE(s.ironSource->IsInterstitialAdReady());
    EXPECT_FALSE(s.ironSource->IsRewardedAdReady());
    // The callback given to ShowRewardedAd must not be kept, since no ad will come to complete it.
    EXPECT_FALSE(s.ironSource->OnRewardEarned);
    EXPECT_EQ(B().journal().size(), 0u);
}

}  // namespace
