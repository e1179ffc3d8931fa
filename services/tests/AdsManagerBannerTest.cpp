// The banner switch between the first network's normal banner (in-level screen) and the
// collapsible banner (other screens, or every screen when remote configuration asks for it),
// with both banner networks live.
#include "ServicesFixture.hpp"

using namespace services_test;

namespace {

class AdsManagerBannerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        s = LiveAdsScene();
        ASSERT_TRUE(s.manager);
        ASSERT_TRUE(A().FillBanner(s.max->bannerAdUnitId));
        ASSERT_TRUE(G().FillNextBanner());  // the collapsible banner loads and shows
    }
    bool MaxBannerVisible() const { return A().BannerStatus(s.max->bannerAdUnitId)->visible; }
    // The collapsible banners on screen.
    int CollapsibleVisible() const {
        int n = 0;
        for (auto& view : G().BannerViews()) n += view->IsVisible() ? 1 : 0;
        return n;
    }

    AdsScene s;
};

TEST_F(AdsManagerBannerTest, TheInLevelScreenShowsTheNormalBannerAndTheOtherScreensTheCollapsibleOne) {
    ASSERT_EQ(CollapsibleVisible(), 1);
    ASSERT_FALSE(MaxBannerVisible());

    // The in-level screen opens: the normal banner at once, the collapsible one gone a second later.
    s.manager->ShowNormalBannerAd();
    EXPECT_TRUE(MaxBannerVisible());
    EXPECT_FALSE(s.admob->IsBannerRefreshPending());
    EXPECT_EQ(CollapsibleVisible(), 1);
    world->StepSeconds(1.1);
    EXPECT_EQ(CollapsibleVisible(), 0);
    EXPECT_FALSE(s.admob->IsShowingBannerAd());
    // No refresh runs behind the in-level screen.
    const size_t views = G().BannerViews().size();
    world->StepSeconds(40.0);
    EXPECT_EQ(G().BannerViews().size(), views);

    // Another screen: the normal banner goes, the kept collapsible banner shows again and a
    // fresh one is loaded to replace it.
    s.manager->ShowCollabsibleBannerAd();
    EXPECT_FALSE(MaxBannerVisible());
    EXPECT_FALSE(s.max->IsBannerInQueue());
    EXPECT_EQ(CollapsibleVisible(), 1);
    EXPECT_TRUE(Logged("Showing banner view."));
    EXPECT_EQ(G().BannerViews().size(), views + 1);
    ASSERT_TRUE(G().FillNextBanner());
    EXPECT_EQ(CollapsibleVisible(), 1);
    EXPECT_EQ(G().BannerViews().size(), views);  // the old one was destroyed
    EXPECT_TRUE(s.admob->IsBannerRefreshPending());
}

TEST_F(AdsManagerBannerTest, FullCollapsibleModeLeavesTheNormalBannerAlone) {
    s.manager->IsUseFullCollapsibleBanner = true;
    const size_t views = G().BannerViews().size();
    s.manager->ShowNormalBannerAd();
    EXPECT_FALSE(MaxBannerVisible());
    EXPECT_FALSE(s.max->IsBannerInQueue());
    world->StepSeconds(2.0);
    EXPECT_EQ(CollapsibleVisible(), 1);
    // Every other screen asks for a fresh collapsible banner.
    s.manager->ShowCollabsibleBannerAd();
    EXPECT_EQ(G().BannerViews().size(), views + 1);
}

TEST_F(AdsManagerBannerTest, TheAppOpenAdAndTheTestButtonsForwardToTheirAdapters) {
    ASSERT_TRUE(G().FillLoad(sdk::BannerNetwork::Format::AppOpen));
    s.manager->ShowAppOpenAd(true);
    EXPECT_EQ(G().journal().Count("AppOpenAd.Show"), 1);
    s.manager->OnOpenISTestMode();
    s.manager->OnOpenAdmobTestMode();
    s.manager->OnOpenMAXTestMode();
    EXPECT_EQ(B().TestSuiteLaunched(), 1);
    EXPECT_EQ(G().journal().Count("OpenAdInspector"), 1);
    EXPECT_EQ(A().DebuggerShown(), 1);
}

}  // namespace
