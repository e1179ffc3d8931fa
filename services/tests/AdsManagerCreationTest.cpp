#include "ServicesFixture.hpp"
#include "engine/Prefs.hpp"
#include "services/Utils/TestMode.hpp"

using namespace services_test;

namespace {

class AdsManagerCreationTest : public ServicesTest {};

TEST_F(AdsManagerCreationTest, ReadsTheStoredFlagStartsTheClockAndLoadsTheSettings) {
    struct Case {
        bool stored;
        int value;
        bool noAds;
    };
    for (Case c : {Case{false, 0, false}, Case{true, 1, true}, Case{true, 0, false}, Case{true, 2, false}}) {
        SCOPED_TRACE(c.value);
        TearDown();
        SetUp();
        if (c.stored) engine::Prefs::SetInt("IsNoAds", c.value);
        world->StepSeconds(2.0);
        const float created = engine::Time::time;
        AdsScene s = CreateAdsScene();
        ASSERT_TRUE(s.manager);
        EXPECT_EQ(s.manager->isNoAds, c.noAds);
        EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, created);
        EXPECT_EQ(s.manager->AdDuration, 0.0f);
        EXPECT_EQ(s.manager->adTimeOut, 30.0f);
        EXPECT_EQ(s.manager->BackupAdNetwork, TORVEXA::AdsManager::BackupAdNetworkType::KorvoAds);
        EXPECT_FALSE(s.manager->IsUseFullCollapsibleBanner);
        // The authored record reached the first network's adapter.
        EXPECT_TRUE(s.max->maxSettings);
        EXPECT_FALSE(s.max->interstitialAdUnitId.empty());
    }
}

TEST_F(AdsManagerCreationTest, TestModeAsksForTheTestSuiteOnlyAfterEverySettingsRecord) {
    CreateAdsScene(R"(, "testMode": true)");
    EXPECT_EQ(PlaceholderLines(), (std::vector<std::string>{
                                      "IronSourceMediation placeholder: LoadAdsSettings",
                                      "AdmobMediation placeholder: LoadAdsSettings",
                                      "KorvoAdsBackup placeholder: LoadAdsSettings",
                                      "IronSourceMediation placeholder: EnableTestSuite",
                                  }));
}

TEST_F(AdsManagerCreationTest, WithoutTestModeNoTestSuiteAndNoPanel) {
    AdsScene s = CreateAdsScene();
    world->Step();
    EXPECT_EQ(IndexOf("IronSourceMediation placeholder: EnableTestSuite"), -1);
    EXPECT_FALSE(s.manager->transform()->Find("TestMode"));
}

TEST_F(AdsManagerCreationTest, TheFirstFrameStartsTheNetworksInOrder) {
    CreateAdsScene();
    EXPECT_EQ(A().journal().Count("Initialize"), 0);
    world->Step();
    EXPECT_EQ(A().journal().Count("Initialize"), 1);
    std::vector<std::string> starts;
    for (const auto& l : PlaceholderLines())
        if (l.find("Initialize") != std::string::npos) starts.push_back(l);
    EXPECT_EQ(starts, (std::vector<std::string>{"IronSourceMediation placeholder: Initialize",
                                                "KorvoAdsBackup placeholder: Initialize",
                                                "AdmobMediation placeholder: Initialize"}));
    world->Step(3);
    EXPECT_EQ(A().journal().Count("Initialize"), 1);
}

TEST_F(AdsManagerCreationTest, TestModeOpensThePanelWhoseButtonsReachTheNetworks) {
    engine::testing::TempFolder content;
    content.Write("TestMode.json",
                  R"({"name": "Panel", "components": [{"type": "TestMode", "container": {"ref": "Content"}}],
        "children": [{"name": "Content", "active": false}]})");
    world->UseContent(content.path());
    AdsScene s = CreateAdsScene(R"(, "testMode": true)");
    world->Step();
    engine::Transform* panelTransform = s.manager->transform()->Find("TestMode");
    ASSERT_TRUE(panelTransform);
    auto* panel = panelTransform->gameObject()->GetComponent<TORVEXA::TestMode>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->container->activeSelf());

    panel->btnShowMAXMediationDebugger.Invoke();
    panel->btnShowIronSourceTestSuite.Invoke();
    panel->btnShowAdmobAdInspector.Invoke();
    EXPECT_EQ(A().DebuggerShown(), 1);
    EXPECT_GE(IndexOf("IronSourceMediation placeholder: ShowTestSuite"), 0);
    EXPECT_GE(IndexOf("AdmobMediation placeholder: ShowAdInspector"), 0);
}

TEST_F(AdsManagerCreationTest, AMissingAdapterIsReportedAndLeftOut) {
    engine::SceneObject* root =
        world->InstantiateJson(R"({"name": "AdsManager", "components": [{"type": "AdsManager"}]})");
    ASSERT_TRUE(root);
    auto* manager = root->GetComponent<TORVEXA::AdsManager>();
    EXPECT_TRUE(Logged("AdsManager: the 'max' adapter is not set"));
    world->Step();
    manager->ShowInterstitialAd(false);
    manager->ShowRewardedAd([] {});
    world->Step();
    EXPECT_TRUE(Logged("Interstitial Ad is not ready"));
    EXPECT_TRUE(Logged("Rewarded Ad is not ready"));
    EXPECT_FALSE(manager->IsInterstitialAdReady());
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).size() == 4u);
}

}  // namespace
