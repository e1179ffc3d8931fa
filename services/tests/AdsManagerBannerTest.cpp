// The banner switch between the first network's normal banner (in-level screen) and the
// collapsible banner (other screens, or every screen when remote configuration asks for it).
#include "ServicesFixture.hpp"

using namespace services_test;

namespace {

class AdsManagerBannerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        s = StartedAdsScene();
        ASSERT_TRUE(s.manager);
        ASSERT_TRUE(A().FillBanner(s.max->bannerAdUnitId));
    }
    bool MaxBannerVisible() const { return A().BannerStatus(s.max->bannerAdUnitId)->visible; }

    AdsScene s;
};

TEST_F(AdsManagerBannerTest, NormalModeSwitchesBetweenTheTwoBanners) {
    world->log().Clear();
    s.manager->ShowNormalBannerAd();
    EXPECT_TRUE(MaxBannerVisible());
    EXPECT_EQ(PlaceholderLines(),
              (std::vector<std::string>{"AdmobMediation placeholder: HideBannerAd",
                                        "AdmobMediation placeholder: StopCoroutineRefreshBannerAd"}));
    world->log().Clear();
    s.manager->ShowCollabsibleBannerAd();
    EXPECT_FALSE(MaxBannerVisible());
    EXPECT_FALSE(s.max->IsBannerInQueue());
    EXPECT_EQ(PlaceholderLines(), (std::vector<std::string>{"AdmobMediation placeholder: ShowBannerAd"}));
}

TEST_F(AdsManagerBannerTest, FullCollapsibleModeLeavesTheNormalBannerAlone) {
    s.manager->IsUseFullCollapsibleBanner = true;
    world->log().Clear();
    s.manager->ShowNormalBannerAd();
    EXPECT_FALSE(MaxBannerVisible());
    EXPECT_FALSE(s.max->IsBannerInQueue());
    EXPECT_TRUE(PlaceholderLines().empty());
    s.manager->ShowCollabsibleBannerAd();
    EXPECT_EQ(PlaceholderLines(), (std::vector<std::string>{"AdmobMediation placeholder: CreateBannerView"}));
}

TEST_F(AdsManagerBannerTest, TheAppOpenAdAndTheTestButtonsForwardToTheirAdapters) {
    world->log().Clear();
    s.manager->ShowAppOpenAd(true);
    s.manager->OnOpenISTestMode();
    s.manager->OnOpenAdmobTestMode();
    s.manager->OnOpenMAXTestMode();
    EXPECT_EQ(PlaceholderLines(), (std::vector<std::string>{"AdmobMediation placeholder: ShowAppOpenAd(true)",
                                                            "IronSourceMediation placeholder: ShowTestSuite",
                                                            "AdmobMediation placeholder: ShowAdInspector"}));
    EXPECT_EQ(A().DebuggerShown(), 1);
}

}  // namespace
