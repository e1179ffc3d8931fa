// Once the advertisement manager has been destroyed (as the application quits) its accessor
// hands out none; the adapter's SDK callbacks that arrive afterwards check for that.
#include "ServicesFixture.hpp"

using namespace services_test;

namespace {

const char* kRefusal =
    "[Singleton] Instance 'TORVEXA.AdsManager' already destroyed on application quit. Won't create again - "
    "returning null.";

class AfterQuitTest : public ServicesTest {};

TEST_F(AfterQuitTest, LateSdkCallbacksFindNoManagerAndGoOnSafely) {
    // The manager and the adapter on separate objects, so that the adapter outlives the manager.
    engine::SceneObject* root = world->InstantiateJson(R"({"name": "Ads", "children": [
        {"name": "Manager", "components": [{"type": "AdsManager", "max": {"ref": "MAX"}}]},
        {"name": "MAX", "components": [{"type": "MAXMediation"}]}]})");
    ASSERT_TRUE(root);
    auto* max = root->GetComponentInChildren<TORVEXA::MAXMediation>();
    world->Step();
    ASSERT_TRUE(A().CompleteInit());
    sdk::Dispatch::SetOffMainThreadEvents(true);

    world->scene().Destroy(root->transform()->Find("Manager")->gameObject());
    world->Step();
    ASSERT_EQ(TORVEXA::AdsManager::Instance(), nullptr);
    world->log().Clear();

    ASSERT_TRUE(A().FailInterstitial(max->interstitialAdUnitId));
    EXPECT_EQ(max->retryInterstitialAttempt, 1);
    world->StepSeconds(2.5);
    ASSERT_TRUE(A().FillInterstitial(max->interstitialAdUnitId));
    EXPECT_EQ(max->retryInterstitialAttempt, 0);
    ASSERT_TRUE(A().FillBanner(max->bannerAdUnitId));
    max->ShowBannerAd();
    EXPECT_FALSE(A().BannerStatus(max->bannerAdUnitId)->visible);
    ASSERT_TRUE(A().PayBannerRevenue(max->bannerAdUnitId, 0.001));
    max->ShowInterstitialAd();
    ASSERT_TRUE(A().PlayThroughInterstitial(max->interstitialAdUnitId));
    world->Step();

    // The reports that need no manager still go out; the one that needs its token does not.
    EXPECT_EQ(sdk::Analytics::Instance().Count("ad_impression"), 2);
    EXPECT_EQ(sdk::Attribution::Instance().AdRevenues().size(), 2u);
    EXPECT_TRUE(sdk::Attribution::Instance().Events().empty());
    EXPECT_GE(world->log().Count(kRefusal), 1);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).empty());
}

}  // namespace
