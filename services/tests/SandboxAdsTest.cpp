// The manager and the first network in the sandbox the app runs: everything answers by itself.
#include "ServicesFixture.hpp"

using namespace services_test;

namespace {

class SandboxAdsTest : public ServicesTest {};

TEST_F(SandboxAdsTest, AHeadlessMinuteLoadsShowsAndRewards) {
    sdk::Sandbox::Enable(7);
    AdsScene s = CreateAdsScene();
    ASSERT_TRUE(
        world->StepUntil([&] { return s.max->IsInterstitialAdReady() && s.max->IsRewardedAdReady(); }, 10.0));
    EXPECT_TRUE(Logged("MAX SDK Initialized"));
    EXPECT_TRUE(s.manager->InterstitialAdCollection.ContainsKey("max"));
    EXPECT_TRUE(s.manager->RewardedAdCollection.ContainsKey("max"));

    int rewards = 0;
    s.manager->ShowInterstitialAd(false);
    s.manager->ShowRewardedAd([&] { ++rewards; });
    s.manager->ShowNormalBannerAd();
    world->StepSeconds(30.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(s.max->IsShowingBannerAd());
    EXPECT_GE(sdk::Analytics::Instance().Count("ad_impression"), 2);
    // Both units were loaded again after their shows and are ready for the next request.
    EXPECT_TRUE(s.max->IsInterstitialAdReady());
    EXPECT_TRUE(s.max->IsRewardedAdReady());
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

}  // namespace
