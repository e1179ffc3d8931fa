// The pacing clock shared by full-screen ads: interstitial requests inside AdDuration of the last
// full-screen ad do nothing; every request that passes restarts the clock before any network is
// asked; rewarded requests are never paced.
#include "ServicesFixture.hpp"
#include "engine/testing/CaseTable.hpp"

using namespace services_test;

namespace {

class AdsManagerPacingTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        s = StartedAdsScene();
        ASSERT_TRUE(s.manager);
        ASSERT_TRUE(A().FillInterstitial(s.max->interstitialAdUnitId, Revenue(0.01)));
        ASSERT_TRUE(A().FillRewarded(s.max->rewardedAdUnitId, Revenue(0.01)));
    }
    int MaxInterstitialShows() const {
        return A().journal().Count("ShowInterstitial", {s.max->interstitialAdUnitId, "", ""});
    }
    int MaxRewardedShows() const {
        return A().journal().Count("ShowRewardedAd", {s.max->rewardedAdUnitId, "", ""});
    }

    AdsScene s;
};

TEST_F(AdsManagerPacingTest, InsideTheIntervalARequestIsInertUnlessItIgnoresTheDuration) {
    s.manager->AdDuration = 15;
    world->StepSeconds(20.0);
    s.manager->LastTimeShowFullScreenAd = engine::Time::time - 10;
    const float last = s.manager->LastTimeShowFullScreenAd;

    s.manager->ShowInterstitialAd(false);
    world->Step();
    EXPECT_EQ(MaxInterstitialShows(), 0);
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, last);
    EXPECT_FALSE(s.manager->IsInterstitialAdReady());

    s.manager->ShowInterstitialAd(true);
    world->Step();
    EXPECT_EQ(MaxInterstitialShows(), 1);
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, engine::Time::time);
}

TEST_F(AdsManagerPacingTest, TheIntervalIsMeasuredFromCreationAndReadinessWaitsForIt) {
    s.manager->AdDuration = 15;
    // Created at time 0: the first 15 seconds pass nothing.
    world->StepSeconds(14.0);
    EXPECT_FALSE(s.manager->IsInterstitialAdReady());
    s.manager->ShowInterstitialAd(false);
    world->Step();
    EXPECT_EQ(MaxInterstitialShows(), 0);
    world->StepSeconds(1.0);
    EXPECT_TRUE(s.manager->IsInterstitialAdReady());
    s.manager->ShowInterstitialAd(false);
    world->Step();
    EXPECT_EQ(MaxInterstitialShows(), 1);
}

TEST_F(AdsManagerPacingTest, ARequestThatShowsNothingStillRestartsTheClock) {
    // Consume the only interstitial, then ask again once the interval has passed.
    s.manager->ShowInterstitialAd(false);
    world->Step();
    ASSERT_EQ(MaxInterstitialShows(), 1);
    s.manager->AdDuration = 5;
    world->StepSeconds(6.0);
    world->log().Clear();
    s.manager->ShowInterstitialAd(false);
    world->Step();
    EXPECT_TRUE(Logged("Interstitial Ad is not ready"));
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, engine::Time::time);
    EXPECT_FALSE(s.manager->IsInterstitialAdReady());
}

struct Interval : engine::testing::NamedCase {
    float duration;
};

class AdsManagerTwoRequestsTest : public AdsManagerPacingTest,
                                  public ::testing::WithParamInterface<Interval> {};

// Two in-level openings in one frame: the second request passes while the interval is 0, and
// only then.
TEST_P(AdsManagerTwoRequestsTest, TwoRequestsInOneFramePassTwiceOnlyWithoutAnInterval) {
    const float duration = GetParam().duration;
    s.manager->AdDuration = duration;
    world->StepSeconds(20.0);
    world->log().Clear();
    s.manager->ShowInterstitialAd(false);
    s.manager->ShowInterstitialAd(false);
    world->Step();
    EXPECT_EQ(MaxInterstitialShows(), 1);
    // The second pass finds the first network's ad consumed and ends in the backup order.
    EXPECT_EQ(Logged("Interstitial Ad is not ready"), duration == 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Intervals, AdsManagerTwoRequestsTest,
                         ::testing::Values(Interval{{"NoInterval"}, 0.0f}, Interval{{"Interval15s"}, 15.0f}),
                         engine::testing::CaseName());

TEST_F(AdsManagerPacingTest, RewardedIsNotPacedButRestartsTheClock) {
    s.manager->AdDuration = 15;
    world->StepSeconds(20.0);
    s.manager->ShowInterstitialAd(false);
    world->Step();
    EXPECT_EQ(MaxInterstitialShows(), 1);
    // Right after the interstitial has closed (one full-screen ad at a time), the rewarded
    // request is not paced.
    ASSERT_TRUE(A().PlayThroughInterstitial(s.max->interstitialAdUnitId));
    s.manager->ShowRewardedAd([] {});
    world->Step();
    EXPECT_EQ(MaxRewardedShows(), 1);

    ASSERT_TRUE(A().PlayThroughRewarded(s.max->rewardedAdUnitId));
    ASSERT_TRUE(A().FillRewarded(s.max->rewardedAdUnitId, Revenue(0.01)));
    world->StepSeconds(1.0);
    s.manager->ShowRewardedAd([] {});
    world->Step();
    EXPECT_EQ(MaxRewardedShows(), 2);
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, engine::Time::time);
}

}  // namespace
