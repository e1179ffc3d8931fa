// The one-day removal of ads: what it suppresses, what it stores, and how its end prepares every
// network again.
#include "ServicesFixture.hpp"
#include "engine/Prefs.hpp"

using namespace services_test;

namespace {

class AdsManagerNoAdsTest : public ServicesTest {};

TEST_F(AdsManagerNoAdsTest, UnderNoAdsOnlyRewardedRequestsShow) {
    AdsScene s = StartedAdsScene();
    const std::string first = s.max->firstInterstitialID;
    // Both interstitial units and the rewarded one are filled first, so that the missing shows
    // below can only come from the removal and not from a lack of ads.
    ASSERT_TRUE(A().FillInterstitial(s.max->interstitialAdUnitId, Revenue(0.01)));
    ASSERT_TRUE(A().FillInterstitial(first, Revenue(0.01)));
    ASSERT_TRUE(A().FillRewarded(s.max->rewardedAdUnitId, Revenue(0.01)));
    ASSERT_TRUE(s.manager->IsInterstitialAdReady());

    s.manager->SetNoAds();
    EXPECT_TRUE(s.manager->IsNoAds());
    // The default passed here is the opposite of the expected value, so an absent key would fail.
    // The check after the removal ends does the same with a default of 1.
    EXPECT_EQ(engine::Prefs::GetInt("IsNoAds", 0), 1);
    // A second passes so that a request which wrongly restarted the clock would leave a value
    // different from the one saved here.
    world->StepSeconds(1.0);
    const float clock = s.manager->LastTimeShowFullScreenAd;
    world->log().Clear();
    // Even a request that ignores the pacing interval is stopped. It ends before the backup order,
    // which is why no "not ready" line is expected.
    s.manager->ShowInterstitialAd(true);
    s.manager->ShowFirstInterstitialAd();
    world->Step();
    EXPECT_EQ(A().journal().Count("ShowInterstitial"), 0);
    EXPECT_FALSE(Logged("Interstitial Ad is not ready"));
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, clock);
    // An interstitial loaded before the removal does not count: the in-level notice must not
    // count down to an ad that will not be shown.
    EXPECT_FALSE(s.manager->IsInterstitialAdReady());

    bool rewarded = false;
    s.manager->ShowRewardedAd([&] { rewarded = true; });
    world->Step();
    ASSERT_TRUE(A().PlayThroughRewarded(s.max->rewardedAdUnitId));
    // The reward callback is checked one frame after the ad has played through.
    world->Step();
    EXPECT_TRUE(rewarded);

    // No time is advanced here: the flag, the stored value and readiness all change within this
    // call.
    s.manager->SetExpireNoAds1Day();
    EXPECT_FALSE(s.manager->IsNoAds());
    EXPECT_EQ(engine::Prefs::GetInt("IsNoAds", 1), 0);
    // Nothing was filled since the removal began, so the interstitial loaded before it counts
    // again.
    EXPECT_TRUE(s.manager->IsInterstitialAdReady());
}

TEST_F(AdsManagerNoAdsTest, SetNoAdsHidesBothBanners) {
    AdsScene s = LiveAdsScene();
    // Both networks get a visible banner before the removal, otherwise the hidden state checked
    // later would prove nothing.
    ASSERT_TRUE(G().FillNextBanner());
    ASSERT_TRUE(s.admob->IsShowingBannerAd());
    s.manager->ShowNormalBannerAd();
    ASSERT_TRUE(A().FillBanner(s.max->bannerAdUnitId));
    ASSERT_TRUE(s.max->IsShowingBannerAd());
    world->log().Clear();
    s.manager->SetNoAds();
    EXPECT_FALSE(A().BannerStatus(s.max->bannerAdUnitId)->visible);
    EXPECT_FALSE(s.max->IsBannerInQueue());
    EXPECT_FALSE(s.admob->IsBannerRefreshPending());
    // The views are examined after 1.1 seconds, so one brought back by delayed work within that
    // time would fail as well.
    world->StepSeconds(1.1);
    for (auto& view : G().BannerViews()) EXPECT_FALSE(view->IsVisible());
    // The banner stays away: neither switch brings it back.
    const size_t views = G().BannerViews().size();
    s.manager->ShowNormalBannerAd();
    s.manager->ShowCollabsibleBannerAd();
    // A refresh coming from the network, not from the manager, must leave the banner hidden too.
    A().RefreshBanner(s.max->bannerAdUnitId);
    EXPECT_FALSE(A().BannerStatus(s.max->bannerAdUnitId)->visible);
    EXPECT_EQ(G().BannerViews().size(), views);
    for (auto& view : G().BannerViews()) EXPECT_FALSE(view->IsVisible());
}

TEST_F(AdsManagerNoAdsTest, TheEndOfTheRemovalPreparesEveryNetworkOnce) {
    // Stored before the scene is created, because the manager reads the flag at creation and the
    // networks' set-up depends on it.
    engine::Prefs::SetInt("IsNoAds", 1);
    AdsScene s = LiveAdsScene();
    ASSERT_TRUE(s.manager->isNoAds);
    // Started under the removal: only the rewarded unit was set up.
    EXPECT_EQ(A().journal().Count("CreateBanner"), 0);
    EXPECT_EQ(A().journal().Count("LoadInterstitial"), 0);
    EXPECT_EQ(A().journal().Count("LoadRewardedAd"), 1);

    world->log().Clear();
    s.manager->SetExpireNoAds1Day();
    EXPECT_EQ(A().journal().Count("CreateBanner"), 1);
    EXPECT_EQ(A().journal().Count("LoadInterstitial", {s.max->interstitialAdUnitId}), 1);
    EXPECT_EQ(A().journal().Count("LoadInterstitial", {s.max->firstInterstitialID}), 1);
    // The total is 2 because one rewarded load was made at start-up under the removal and the end
    // of the removal adds another. The rewarded totals of the other three networks add up the same
    // way.
    EXPECT_EQ(A().journal().Count("LoadRewardedAd"), 2);
    // The other networks set up and load what the removal skipped.
    EXPECT_EQ(B().journal().Count("LoadInterstitial"), 1);
    EXPECT_EQ(B().journal().Count("LoadRewardedVideo"), 2);
    EXPECT_EQ(K().journal().Count("Load", {s.korvoAds->korvoAdsInterstitialAdUnitId}), 1);
    EXPECT_EQ(K().journal().Count("Load", {s.korvoAds->korvoAdsRewardedAdUnitId}), 2);
    EXPECT_EQ(G().journal().Count("AppOpenAd.Load"), 1);
    EXPECT_EQ(G().journal().Count("BannerView.Create"), 1);
    EXPECT_EQ(G().journal().Count("InterstitialAd.Load"), 1);
    EXPECT_EQ(G().journal().Count("RewardedAd.Load"), 2);

    // A second end attaches nothing again and creates no second banner.
    s.manager->SetExpireNoAds1Day();
    EXPECT_EQ(A().journal().Count("CreateBanner"), 1);
    // A handler attached twice would run twice for one event, for instance granting a reward
    // twice, so these counts must stay at 1 after the repeated call.
    EXPECT_EQ(A().Interstitial.OnAdLoaded.SubscriberCount(), 1);
    EXPECT_EQ(A().Rewarded.OnAdLoaded.SubscriberCount(), 1);
    EXPECT_EQ(A().Rewarded.OnAdReceivedReward.SubscriberCount(), 1);
    EXPECT_EQ(A().Banner.OnAdLoaded.SubscriberCount(), 1);
    EXPECT_EQ(B().Interstitial.OnAdReady.SubscriberCount(), 1);
    EXPECT_EQ(B().Rewarded.OnAdReady.SubscriberCount(), 1);
    EXPECT_EQ(B().Rewarded.OnAdRewarded.SubscriberCount(), 1);
    EXPECT_EQ(B().OnImpressionDataReady.SubscriberCount(), 1);
    EXPECT_EQ(G().journal().Count("BannerView.Create"), 1);
    EXPECT_EQ(G().journal().Count("AppOpenAd.Load"), 1);
    EXPECT_EQ(G().journal().Count("InterstitialAd.Load"), 1);
}

}  // namespace
