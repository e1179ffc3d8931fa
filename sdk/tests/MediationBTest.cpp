/*
 * Plays the app and the ad network against the MediationB simulator and checks the states, events
 * and journal entries that follow. A test makes the calls an app would make, then gives the
 * network's answers itself through CompleteInit, FillLoad, FailLoad and PlayThrough. The tests
 * share one MediationB instance, which the fixture's new world puts back in driver mode
 * beforehand. Handlers write into locals of the test and run on the calling thread, so results are
 * read straight after the call with no world step between.
 */
#include <string>
#include <vector>

#include "SdkFixture.hpp"

using sdk::MediationB;
using sdk::UnitState;
using Kind = sdk::MediationB::Kind;

namespace {
// Picks the interstitial or rewarded call from a Kind, so that one test body can run unchanged for
// both.
class MediationBTest : public SdkTest {
protected:
    static MediationB& b() { return MediationB::Instance(); }
    // Sets the manual flag before Init so that it already holds when the start completes. With it
    // false, the rewarded unit would go to Loading during CompleteInit and no longer be Empty for
    // the test.
    void Start(bool manual = true) {
        b().SetManualLoadRewardedVideo(manual);
        b().Init("app-key");
        // A failed ASSERT in a void helper returns from the helper alone; the calling test carries
        // on.
        ASSERT_TRUE(b().CompleteInit());
    }
    void Load(Kind k) { k == Kind::Interstitial ? b().LoadInterstitial() : b().LoadRewardedVideo(); }
    void Show(Kind k) { k == Kind::Interstitial ? b().ShowInterstitial() : b().ShowRewardedVideo(); }
    bool Ready(Kind k) {
        return k == Kind::Interstitial ? b().IsInterstitialReady() : b().IsRewardedVideoAvailable();
    }
};
}  // namespace

// Both kinds write into one vector, so the final comparison fixes the order of events within a
// kind and also shows that neither kind raises the other's.
TEST_F(MediationBTest, EachKindGoesEmptyLoadingReadyShowingEmptyWithItsEvents) {
    Start();
    std::vector<std::string> ev;
    auto& I = b().Interstitial;
    auto& R = b().Rewarded;
    I.OnAdReady.Subscribe([&](const MediationB::AdInfo& i) { ev.push_back("i ready " + i.adNetwork); });
    I.OnAdOpened.Subscribe([&](auto&) { ev.push_back("i opened"); });
    I.OnAdShowSucceeded.Subscribe([&](auto&) { ev.push_back("i succeeded"); });
    I.OnAdClosed.Subscribe([&](auto&) { ev.push_back("i closed"); });
    R.OnAdReady.Subscribe([&](auto&) { ev.push_back("r ready"); });
    R.OnAdAvailable.Subscribe([&](auto&) { ev.push_back("r available"); });
    // This handler takes no ad info, unlike its neighbours. It is expected before "r opened",
    // because starting the show already uses up the available ad.
    R.OnAdUnavailable.Subscribe([&] { ev.push_back("r unavailable"); });
    R.OnAdOpened.Subscribe([&](auto&) { ev.push_back("r opened"); });
    R.OnAdRewarded.Subscribe([&](const MediationB::Placement& p, auto&) {
        ev.push_back("r rewarded " + p.placementName + " " + std::to_string(p.rewardAmount));
    });
    R.OnAdClosed.Subscribe([&](auto&) { ev.push_back("r closed"); });
    // Dereferences both optionals unchecked, which holds here because the fills below carry a
    // revenue. std::to_string writes six decimals, so 0.5 becomes "0.500000".
    b().OnImpressionDataReady.Subscribe([&](const std::optional<MediationB::ImpressionData>& d) {
        ev.push_back("impression " + d->adUnit + " " + std::to_string(*d->revenue));
    });

    for (Kind k : {Kind::Interstitial, Kind::Rewarded}) {
        SCOPED_TRACE(sdk::mediation_b::ToString(k));
        EXPECT_EQ(b().State(k), UnitState::Empty);
        Load(k);
        EXPECT_EQ(b().State(k), UnitState::Loading);
        // Asserted rather than expected, since the show and play-through below need a filled ad.
        ASSERT_TRUE(b().FillLoad(k, {0.5, "NetB", "inst"}));
        EXPECT_EQ(b().State(k), UnitState::Ready);
        EXPECT_TRUE(Ready(k));
        Show(k);
        EXPECT_EQ(b().State(k), UnitState::Showing);
        EXPECT_FALSE(Ready(k));
        // Ends the show and leaves the unit Empty, so another ad needs another Load.
        ASSERT_TRUE(b().PlayThrough(k));
        EXPECT_EQ(b().State(k), UnitState::Empty);
    }
    // The reward falls between the impression and the close. Its placement and amount,
    // DefaultRewardedVideo and 1, come from the simulator, as Show names no placement.
    EXPECT_EQ(ev,
              (std::vector<std::string>{
                  "i ready NetB", "i opened", "i succeeded", "impression interstitial 0.500000", "i closed",
                  "r ready", "r available", "r unavailable", "r opened", "impression rewarded_video 0.500000",
                  "r rewarded DefaultRewardedVideo 1", "r closed"}));
}

TEST_F(MediationBTest, ShowWithNothingReadyRaisesShowFailed) {
    Start();
    std::vector<int> codes;
    b().Interstitial.OnAdShowFailed.Subscribe(
        [&](const MediationB::ErrorInfo& e, auto&) { codes.push_back(e.code); });
    // Negates the code so that the shared vector tells which kind failed: positive for
    // interstitial, negative for rewarded.
    b().Rewarded.OnAdShowFailed.Subscribe(
        [&](const MediationB::ErrorInfo& e, auto&) { codes.push_back(-e.code); });
    b().ShowInterstitial();
    b().ShowRewardedVideo();
    EXPECT_EQ(codes, (std::vector<int>{MediationB::kNoAdsToShow, -MediationB::kNoAdsToShow}));
}

TEST_F(MediationBTest, FillWithoutRevenueAndAbsentImpressionDataReachTheHandlers) {
    Start();
    // Starts with a value so that the later check for an empty one passes only if the handler ran
    // and copied the missing revenue.
    std::optional<double> readyRevenue = 1.0;
    std::vector<bool> impressions;  // has data
    b().Interstitial.OnAdReady.Subscribe([&](const MediationB::AdInfo& i) { readyRevenue = i.revenue; });
    b().OnImpressionDataReady.Subscribe(
        [&](const std::optional<MediationB::ImpressionData>& d) { impressions.push_back(d.has_value()); });
    b().LoadInterstitial();
    b().FillLoad(Kind::Interstitial, {std::nullopt, "N", "I"});
    EXPECT_FALSE(readyRevenue.has_value());
    // Here the whole impression record is absent, not just its revenue, and the handler must still
    // be called.
    b().RaiseImpression(std::nullopt);
    EXPECT_EQ(impressions, (std::vector<bool>{false}));
}

TEST_F(MediationBTest, WithoutManualLoadingTheStartLoadsARewardedAdByItself) {
    // The manual flag is left untouched, so its default applies: the rewarded unit loads by itself
    // and the interstitial does not.
    b().Init("key");
    b().CompleteInit();
    EXPECT_EQ(b().State(Kind::Rewarded), UnitState::Loading);
    EXPECT_EQ(b().State(Kind::Interstitial), UnitState::Empty);

    // Without this reset the second start would find the rewarded unit still Loading from the
    // first.
    sdk::ResetAll();
    Start(true);
    EXPECT_EQ(b().State(Kind::Rewarded), UnitState::Empty) << "manual loading waits to be asked";
}

TEST_F(MediationBTest, LoadsBeforeTheStartWaitAndFailuresEmptyTheKind) {
    b().LoadInterstitial();
    b().LoadInterstitial();
    // The early load is held back until the start completes, so there is nothing to fill yet. The
    // same call succeeds after Start without a new load.
    EXPECT_FALSE(b().FillLoad(Kind::Interstitial));
    Start();
    int failed = 0;
    // FailLoad is given no error below, so the text checked here is the simulator's default.
    b().Interstitial.OnAdLoadFailed.Subscribe([&](const MediationB::ErrorInfo& e) {
        ++failed;
        EXPECT_EQ(e.ToString(), "No fill (code 509)");
    });
    ASSERT_TRUE(b().FillLoad(Kind::Interstitial));
    // Reloads over a ready ad. The old one stays usable while loading, but a failed result drops
    // it as well.
    b().LoadInterstitial();
    EXPECT_TRUE(b().IsInterstitialReady()) << "the old ad stays until the result";
    ASSERT_TRUE(b().FailLoad(Kind::Interstitial));
    EXPECT_FALSE(b().IsInterstitialReady());
    EXPECT_EQ(failed, 1);
}

TEST_F(MediationBTest, RecordsMetadataPauseAppKeyAndTestSuite) {
    b().SetMetaData("is_test_suite", "enable");
    b().SetManualLoadRewardedVideo(true);
    b().Init("the-key");
    // CompleteInit is not called in this test: the pause and the test suite launch are recorded
    // although the start is still pending.
    b().OnApplicationPause(true);
    b().LaunchTestSuite();
    EXPECT_EQ(b().MetaData("is_test_suite"), "enable");
    EXPECT_FALSE(b().MetaData("other"));
    EXPECT_TRUE(b().ManualLoadRewardedVideo());
    EXPECT_EQ(b().AppKey(), "the-key");
    EXPECT_TRUE(b().IsPaused());
    EXPECT_EQ(b().TestSuiteLaunched(), 1);
    // The journal keeps the setters and actions in call order; the getters read above leave no
    // entry.
    EXPECT_EQ(b().journal().Calls(),
              (std::vector<std::string>{"SetMetaData", "SetManualLoadRewardedVideo", "Init",
                                        "OnApplicationPause", "LaunchTestSuite"}));
    EXPECT_EQ(b().journal().Count("OnApplicationPause", {"true"}), 1);
}
