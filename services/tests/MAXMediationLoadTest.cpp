// Loads of the first network's units: the growing retry after failures, the reloads after a
// show, and what moves the pacing clock.
#include <algorithm>
#include <functional>

#include "ServicesFixture.hpp"
#include "engine/Invoke.hpp"

using namespace services_test;

namespace {

class MAXMediationLoadTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        s = StartedAdsScene();
        ASSERT_TRUE(s.max);
    }
    int Loads(const char* call, const std::string& unit) const { return A().journal().Count(call, {unit}); }

    // Fails the pending load, then steps until the adapter loads again; the wait in seconds.
    double FailAndWait(const std::function<bool()>& fail, const char* call, const std::string& unit) {
        const int before = Loads(call, unit);
        EXPECT_TRUE(fail());
        const double failedAt = engine::Time::timeAsDouble;
        EXPECT_TRUE(world->StepUntil([&] { return Loads(call, unit) > before; }, 100.0));
        return A().journal().Last(call)->time - failedAt;
    }

    AdsScene s;
};

TEST_F(MAXMediationLoadTest, FailedLoadsWaitTwoFourEightSixteenThirtyTwoThenSixtyFourSeconds) {
    struct Kind {
        const char* call;
        std::string unit;
        std::function<bool()> fail;
        std::function<bool()> fill;
        int* attempts;
        const char* failureLine;
    };
    const std::string interstitial = s.max->interstitialAdUnitId;
    const std::string rewarded = s.max->rewardedAdUnitId;
    const Kind kinds[] = {
        {"LoadInterstitial", interstitial, [&] { return A().FailInterstitial(interstitial); },
         [&] { return A().FillInterstitial(interstitial); }, &s.max->retryInterstitialAttempt,
         "OnInterstitialAdLoadFailed: No fill (code 204)"},
        {"LoadRewardedAd", rewarded, [&] { return A().FailRewarded(rewarded); },
         [&] { return A().FillRewarded(rewarded); }, &s.max->retryRewardedAttempt,
         "OnRewardedAdLoadFailed: No fill (code 204)"},
    };
    const float dt = world->dt();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.call);
        int n = 0;
        for (double delay : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
            SCOPED_TRACE(delay);
            const double waited = FailAndWait(k.fail, k.call, k.unit);
            EXPECT_GE(waited, delay - 1e-4);
            EXPECT_LT(waited, delay + dt + 1e-4);
            EXPECT_EQ(*k.attempts, ++n);
        }
        EXPECT_TRUE(Logged(k.failureLine));
        // A success resets the back-off.
        ASSERT_TRUE(k.fill());
        EXPECT_EQ(*k.attempts, 0);
        k.call == std::string("LoadInterstitial") ? s.max->LoadInterstitialAd() : s.max->LoadRewardedAd();
        const double waited = FailAndWait(k.fail, k.call, k.unit);
        EXPECT_GE(waited, 2.0 - 1e-4);
        EXPECT_LT(waited, 2.0 + dt + 1e-4);
    }
}

TEST_F(MAXMediationLoadTest, TheCountersOfTheTwoUnitsAreIndependent) {
    const std::string interstitial = s.max->interstitialAdUnitId;
    const std::string rewarded = s.max->rewardedAdUnitId;
    FailAndWait([&] { return A().FailInterstitial(interstitial); }, "LoadInterstitial", interstitial);
    ASSERT_TRUE(A().FailInterstitial(interstitial));
    ASSERT_EQ(s.max->retryInterstitialAttempt, 2);

    const double waited = FailAndWait([&] { return A().FailRewarded(rewarded); }, "LoadRewardedAd", rewarded);
    EXPECT_LT(waited, 2.0 + world->dt() + 1e-4);
    EXPECT_EQ(s.max->retryRewardedAttempt, 1);
    EXPECT_EQ(s.max->retryInterstitialAttempt, 2);

    ASSERT_TRUE(world->StepUntil([&] { return Loads("LoadInterstitial", interstitial) == 3; }, 10.0));
    ASSERT_TRUE(A().FillInterstitial(interstitial));
    EXPECT_EQ(s.max->retryInterstitialAttempt, 0);
    EXPECT_EQ(s.max->retryRewardedAttempt, 1);
}

TEST_F(MAXMediationLoadTest, AFailedStartUpLoadIsOnlyLogged) {
    const std::string first = s.max->firstInterstitialID;
    world->log().Clear();
    ASSERT_TRUE(A().FailInterstitial(first, {-5, "Timeout"}));
    EXPECT_TRUE(Logged("OnInterstitialAdLoadFailed: Timeout (code -5)"));
    EXPECT_EQ(s.max->retryInterstitialAttempt, 0);
    EXPECT_FALSE(s.max->IsInvoking());
    world->StepSeconds(70.0);
    EXPECT_EQ(Loads("LoadInterstitial", first), 1);
}

TEST_F(MAXMediationLoadTest, LoadedAdsReportTheirRevenueUnderMax) {
    world->StepSeconds(3.0);
    ASSERT_TRUE(A().FillInterstitial(s.max->interstitialAdUnitId, Revenue(0.0042)));
    EXPECT_TRUE(Logged("OnInterstitialAdLoaded"));
    const auto* ad = s.manager->InterstitialAdCollection.Find("max");
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->revenue, 0.0042);
    EXPECT_EQ(ad->loadTime, engine::Time::time);
    // The start-up unit logs its load too, but never enters the choice.
    ASSERT_TRUE(A().FillInterstitial(s.max->firstInterstitialID, Revenue(0.9)));
    EXPECT_EQ(world->log().Count("OnInterstitialAdLoaded"), 2);
    EXPECT_EQ(s.manager->InterstitialAdCollection.Find("max")->revenue, 0.0042);
    EXPECT_EQ(s.manager->InterstitialAdCollection.size(), 1u);

    ASSERT_TRUE(A().FillRewarded(s.max->rewardedAdUnitId, Revenue(0.031)));
    EXPECT_TRUE(Logged("OnRewardedAdLoaded"));
    EXPECT_EQ(s.manager->RewardedAdCollection.Find("max")->revenue, 0.031);
}

TEST_F(MAXMediationLoadTest, AClosedOrFailedShowReloadsAndOnlyTheMainUnitsMoveTheClock) {
    const std::string main = s.max->interstitialAdUnitId;
    const std::string first = s.max->firstInterstitialID;
    const std::string rewarded = s.max->rewardedAdUnitId;
    ASSERT_TRUE(A().FillInterstitial(main));
    ASSERT_TRUE(A().FillInterstitial(first));
    ASSERT_TRUE(A().FillRewarded(rewarded));

    // A display failure reloads at once and leaves the clock.
    world->StepSeconds(2.0);
    float clock = s.manager->LastTimeShowFullScreenAd;
    s.max->ShowInterstitialAd();
    ASSERT_TRUE(A().FailShowInterstitial(main));
    EXPECT_EQ(Loads("LoadInterstitial", main), 2);
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, clock);

    // The start-up unit's close moves nothing and loads nothing.
    world->StepSeconds(2.0);
    s.max->ShowFirstInterstitialAd();
    ASSERT_TRUE(A().PlayThroughInterstitial(first));
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, clock);
    EXPECT_EQ(Loads("LoadInterstitial", first), 1);

    // A rewarded ad closed without a reward: the clock moves, the unit reloads, no completion.
    world->StepSeconds(2.0);
    bool completed = false;
    s.max->ShowRewardedAd([&] { completed = true; });
    ASSERT_TRUE(A().PlayThroughRewarded(rewarded, {.reward = false}));
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, engine::Time::time);
    EXPECT_EQ(Loads("LoadRewardedAd", rewarded), 2);
    world->Step(2);
    EXPECT_FALSE(completed);

    // A closed interstitial of the main unit moves the clock and reloads.
    world->StepSeconds(2.0);
    ASSERT_TRUE(A().FillInterstitial(main));
    s.max->ShowInterstitialAd();
    ASSERT_TRUE(A().PlayThroughInterstitial(main));
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, engine::Time::time);
    EXPECT_EQ(Loads("LoadInterstitial", main), 3);
}

}  // namespace

namespace {

// Loads that start while a retry waits (the manager's stale reload, the end of the no-ads day, a
// display failure) must not start a second retry chain beside the first.
TEST_F(MAXMediationLoadTest, OneUnitHasAtMostOneRetryWaitingWhateverElseLoadsIt) {
    const std::string unit = s.max->interstitialAdUnitId;
    auto& invokes = world->engine().Get<engine::InvokeScheduler>();
    size_t mostPending = 0;
    const double end = engine::Time::timeAsDouble + 600.0;
    int extraLoads = 0;
    while (engine::Time::timeAsDouble < end) {
        if (A().InterstitialState(unit) == sdk::UnitState::Loading) {
            ASSERT_TRUE(A().FailInterstitial(unit));
        }
        // Other loads during the first waits.
        const double t = engine::Time::timeAsDouble;
        if (extraLoads < 3 && t > 1.0 + extraLoads * 3.0) {
            s.max->LoadInterstitialAd();
            ++extraLoads;
        }
        mostPending = std::max(mostPending, invokes.PendingCount());
        world->Step();
    }
    EXPECT_EQ(mostPending, 1u);
    // One chain: 2+4+8+16+32 s, then every 64 s, is 13 loads in 600 s; the 3 extra loads each
    // restart nothing but their own answer's retry.
    EXPECT_LE(Loads("LoadInterstitial", unit), 13 + extraLoads);
    EXPECT_GE(Loads("LoadInterstitial", unit), 9);
}

}  // namespace
