// The first network's banner: wanted before it has loaded, shown once it loads, hidden on
// request, and kept away while ads are removed.
#include "ServicesFixture.hpp"

using namespace services_test;

namespace {

class MAXMediationBannerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        s = StartedAdsScene();
        ASSERT_TRUE(s.max);
        unit = s.max->bannerAdUnitId;
    }
    bool Visible() const { return A().BannerStatus(unit)->visible; }

    AdsScene s;
    std::string unit;
};

TEST_F(MAXMediationBannerTest, AWantedBannerShowsWhenItFirstLoads) {
    s.max->ShowBannerAd();
    EXPECT_TRUE(s.max->IsBannerInQueue());
    EXPECT_FALSE(s.max->IsBannerAdReady());
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(Logged("Showing Max banner view."));

    ASSERT_TRUE(A().FillBanner(unit));
    EXPECT_TRUE(s.max->IsBannerAdReady());
    EXPECT_TRUE(s.max->IsShowingBannerAd());
    EXPECT_TRUE(Visible());
    EXPECT_EQ(world->log().Count("Showing Max banner view."), 1);

    // The SDK's own refreshes keep it up without showing it again.
    ASSERT_TRUE(A().RefreshBanner(unit));
    s.max->ShowBannerAd();
    EXPECT_EQ(A().journal().Count("ShowBanner"), 1);

    s.max->HideBannerAd();
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(s.max->IsShowingBannerAd());
    EXPECT_FALSE(s.max->IsBannerInQueue());
    EXPECT_TRUE(Logged("Hiding Max banner view."));
    // A second hide has nothing to hide.
    s.max->HideBannerAd();
    EXPECT_EQ(world->log().Count("Hiding Max banner view."), 1);
}

TEST_F(MAXMediationBannerTest, AHideBeforeTheLoadCancelsTheWish) {
    s.max->ShowBannerAd();
    s.max->HideBannerAd();
    ASSERT_TRUE(A().FillBanner(unit));
    EXPECT_TRUE(s.max->IsBannerAdReady());
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(Logged("Hiding Max banner view."));
    // Once loaded, a show is at once.
    s.max->ShowBannerAd();
    EXPECT_TRUE(Visible());
}

TEST_F(MAXMediationBannerTest, UnderNoAdsAShowChangesNothing) {
    ASSERT_TRUE(A().FillBanner(unit));
    s.manager->isNoAds = true;
    s.max->ShowBannerAd();
    EXPECT_FALSE(s.max->IsBannerInQueue());
    EXPECT_FALSE(Visible());
    ASSERT_TRUE(A().RefreshBanner(unit));
    EXPECT_FALSE(Visible());
}

}  // namespace
