// What the first network reports from its own threads: the reward, which runs the completion on
// the main thread in the next frame, and every paid impression, which goes to analytics and
// attribution.
#include <fmt/format.h>

#include <algorithm>
#include <thread>

#include "ServicesFixture.hpp"
#include "sdk/Dispatch.hpp"

using namespace services_test;
using Parameter = sdk::Analytics::Parameter;

namespace {

// SDK events in these tests are raised away from the main thread. Work that the adapter queues for
// the main thread is visible only after a world step, so a check placed before the step sees the
// state at arrival and one placed after it sees the result.
class MAXMediationReportsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        s = StartedAdsScene();
        ASSERT_TRUE(s.max);
        // Set after the scene has started, so the SDK's start and the first load requests are
        // already done when events move to other threads.
        sdk::Dispatch::SetOffMainThreadEvents(true);
    }
    AdsScene s;
};

TEST_F(MAXMediationReportsTest, ARewardFromAWorkerThreadCompletesOnceOnTheNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id raisedOn;
    // A second subscriber beside the adapter's own. It records where the event is raised, which
    // the completion cannot tell, since that runs later on the main thread.
    A().Rewarded.OnAdReceivedReward.Subscribe(
        [&](const std::string&, const sdk::MediationA::Reward&, const sdk::MediationA::AdInfo&) {
            raisedOn = std::this_thread::get_id();
        });
    const std::string unit = s.max->rewardedAdUnitId;
    ASSERT_TRUE(A().FillRewarded(unit));

    int completions = 0;
    std::thread::id completedOn;
    // Goes through the manager, so the whole path is covered: manager, adapter, SDK, and back to
    // the completion. The frame after it comes before the check that the unit is showing.
    s.manager->ShowRewardedAd([&] {
        ++completions;
        completedOn = std::this_thread::get_id();
    });
    world->Step();
    ASSERT_EQ(A().RewardedState(unit), sdk::UnitState::Showing);

    ASSERT_TRUE(A().PlayThroughRewarded(unit));
    sdk::Dispatch::Settle();  // the SDK's thread has delivered
    // Read only after Settle(), when the worker thread has finished writing it.
    EXPECT_NE(raisedOn, mainThread);
    // This line is already there before the next frame, so it is written on arrival; only the
    // completion waits for the main thread.
    EXPECT_TRUE(Logged("Rewarded ad received reward"));
    EXPECT_EQ(completions, 0);  // queued, not run where it arrived
    world->Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOn, mainThread);
    EXPECT_FALSE(s.max->OnRewardEarned);
    world->Step(3);
    EXPECT_EQ(completions, 1);
}

// The adapter keeps a single completion. The second request overwrites the first, so one reward
// runs the second callback and the first one is lost.
TEST_F(MAXMediationReportsTest, ALaterShowReplacesTheCompletionAndARewardWithoutOneDoesNothing) {
    const std::string unit = s.max->rewardedAdUnitId;
    ASSERT_TRUE(A().FillRewarded(unit));
    int first = 0, second = 0;
    s.max->ShowRewardedAd([&] { ++first; });
    s.max->ShowRewardedAd([&] { ++second; });
    ASSERT_TRUE(A().PlayThroughRewarded(unit));
    world->Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A reward with no completion set: nothing runs, nothing fails.
    ASSERT_TRUE(A().FillRewarded(unit));
    // Shown directly on the SDK, past the adapter, so no completion is stored for this reward. The
    // second count staying at 1 also shows that the earlier completion was dropped after its run.
    A().ShowRewardedAd(unit);
    ASSERT_TRUE(A().PlayThroughRewarded(unit));
    world->Step();
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

TEST_F(MAXMediationReportsTest, EveryImpressionGoesToAnalyticsAndAttributionInOrder) {
    const std::string banner = s.max->bannerAdUnitId;
    // The load carries 0.0005 and the paid impression 0.0007, so the values checked below can come
    // only from the payment. Loading alone reports nothing, hence the single event.
    ASSERT_TRUE(A().FillBanner(banner, Revenue(0.0005, "BannerNet", "bottom")));
    ASSERT_TRUE(A().PayBannerRevenue(banner, 0.0007));
    EXPECT_TRUE(sdk::Analytics::Instance().Events().empty());  // queued for the main thread
    world->Step();

    const auto& events = sdk::Analytics::Instance().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression");
    // Compared as a whole vector, so names, values and their order all count.
    // FullScreenImpressionsOfEveryUnitAreReported reads the unit and the format by their positions
    // here.
    EXPECT_EQ(events[0].parameters, (std::vector<Parameter>{
                                        {"ad_platform", "AppLovin"},
                                        {"ad_source", "BannerNet"},
                                        {"ad_unit_name", banner},
                                        {"ad_format", "BANNER"},
                                        {"currency", "USD"},
                                        {"value", 0.0007},
                                    }));
    EXPECT_TRUE(events[0].parameters.back().IsDouble());
    // Every format writes the same line.
    EXPECT_TRUE(Logged("Interstitial Ad Revenue: 0.0007"));

    const auto& revenues = sdk::Attribution::Instance().AdRevenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].source, "applovin_max_sdk");
    EXPECT_EQ(revenues[0].revenue, 0.0007);
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_EQ(revenues[0].adRevenueNetwork, "BannerNet");
    EXPECT_EQ(revenues[0].adRevenueUnit, banner);
    EXPECT_EQ(revenues[0].adRevenuePlacement, "bottom");
    // Attribution gets two records for one impression: the ad revenue checked above and a tracked
    // event with its own token, both carrying the same amount.
    const auto& tracked = sdk::Attribution::Instance().Events();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].eventToken, "imp01");
    EXPECT_EQ(tracked[0].revenue, 0.0007);
    EXPECT_EQ(tracked[0].currency, "USD");
}

TEST_F(MAXMediationReportsTest, FullScreenImpressionsOfEveryUnitAreReported) {
    const std::string main = s.max->interstitialAdUnitId;
    const std::string first = s.max->firstInterstitialID;
    const std::string rewarded = s.max->rewardedAdUnitId;
    ASSERT_TRUE(A().FillInterstitial(main, Revenue(0.01, "NetA")));
    ASSERT_TRUE(A().FillInterstitial(first, Revenue(0.02, "NetB")));
    ASSERT_TRUE(A().FillRewarded(rewarded, Revenue(0.03, "NetC")));
    // One full-screen ad at a time.
    s.max->ShowInterstitialAd();
    ASSERT_TRUE(A().PlayThroughInterstitial(main));
    s.max->ShowFirstInterstitialAd();
    ASSERT_TRUE(A().PlayThroughInterstitial(first));
    // An empty callback is allowed: the ad plays, its impression is reported, and the reward has
    // nothing to run.
    s.max->ShowRewardedAd({});
    ASSERT_TRUE(A().PlayThroughRewarded(rewarded));
    world->Step();

    std::vector<std::pair<std::string, std::string>> seen;  // unit, format
    for (const auto& e : sdk::Analytics::Instance().Events()) {
        // Makes the fixed indices below valid: position 2 holds the unit and position 3 the
        // format. Both must be strings, or std::get throws.
        ASSERT_EQ(e.parameters.size(), 6u);
        seen.emplace_back(std::get<std::string>(e.parameters[2].value),
                          std::get<std::string>(e.parameters[3].value));
    }
    // Reports raised on different SDK threads may reach the queue in any order.
    std::sort(seen.begin(), seen.end());
    std::vector<std::pair<std::string, std::string>> expected{
        {main, "INTERSTITIAL"}, {first, "INTERSTITIAL"}, {rewarded, "REWARDED"}};
    // The unit ids come from the settings record, so their sorted order is not known here and both
    // sides must be sorted.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
    // Three impressions give three revenue records and three tracked events, the start-up unit
    // included, although its loads never enter the manager's choice.
    EXPECT_EQ(sdk::Attribution::Instance().AdRevenues().size(), 3u);
    EXPECT_EQ(sdk::Attribution::Instance().Events().size(), 3u);
}

}  // namespace
