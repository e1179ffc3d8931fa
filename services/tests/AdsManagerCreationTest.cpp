/*
 * Checks what an ads manager holds as soon as its scene exists, what its first frame starts, and
 * how test mode or a missing adapter changes that. Each test builds a scene in the fixture's
 * world, then reads the manager's fields, the log and the network journals reached through A(),
 * B(), K() and G(). Creation reads the stored flag and the settings, while the networks are
 * initialised one frame later, so the place of world->Step() decides what a test can see.
 * Preferences have to be written before the scene is created.
 */
#include <algorithm>
#include <iterator>
#include <optional>

#include "ServicesFixture.hpp"
#include "engine/Button.hpp"
#include "engine/EventSystem.hpp"
#include "engine/Prefs.hpp"
#include "engine/testing/CaseTable.hpp"
#include "services/Utils/TestMode.hpp"

using namespace services_test;

namespace {

class AdsManagerCreationTest : public ServicesTest {};

// One stored preference and the flag expected from it. When stored is false nothing is written and
// value is ignored, which covers the default for an absent key.
struct StoredFlag : engine::testing::NamedCase {
    bool stored;
    int value;
    bool noAds;
};

class AdsManagerStoredFlagTest : public AdsManagerCreationTest,
                                 public ::testing::WithParamInterface<StoredFlag> {};

TEST_P(AdsManagerStoredFlagTest, ReadsTheStoredFlagStartsTheClockAndLoadsTheSettings) {
    const StoredFlag& c = GetParam();
    if (c.stored) engine::Prefs::SetInt("IsNoAds", c.value);
    // Time moves off zero first, so a manager that left LastTimeShowFullScreenAd at 0 could not
    // pass the comparison with created.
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

// Only a stored 1 means that ads are removed. StoredTwo shows that another non-zero value, 2,
// still gives false.
INSTANTIATE_TEST_SUITE_P(Flags, AdsManagerStoredFlagTest,
                         ::testing::Values(StoredFlag{{"NoneStored"}, false, 0, false},
                                           StoredFlag{{"StoredOne"}, true, 1, true},
                                           StoredFlag{{"StoredZero"}, true, 0, false},
                                           StoredFlag{{"StoredTwo"}, true, 2, false}),
                         engine::testing::CaseName());

// The test-suite switch needs the second network's app key, so it comes after the settings.
TEST_F(AdsManagerCreationTest, TestModeAsksForTheTestSuiteOnceTheAppKeyIsRead) {
    // The fragment begins with a comma because it continues a list of authored JSON fields.
    AdsScene s = CreateAdsScene(R"(, "testMode": true)");
    ASSERT_FALSE(s.ironSource->appKey.empty());
    EXPECT_EQ(B().MetaData("is_test_suite"), std::optional<std::string>("enable"));
    EXPECT_FALSE(s.korvoAds->korvoAdsGameId.empty());
    EXPECT_FALSE(s.korvoAds->korvoAdsInterstitialAdUnitId.empty());
    EXPECT_FALSE(s.korvoAds->korvoAdsRewardedAdUnitId.empty());
    // Comparing the whole journal also proves that Init has not run yet: the metadata is set
    // during creation, ahead of the network's start in the first frame.
    EXPECT_TRUE(B().journal().Calls() == std::vector<std::string>{"SetMetaData"});
}

TEST_F(AdsManagerCreationTest, WithoutTestModeNoTestSuiteAndNoPanel) {
    AdsScene s = CreateAdsScene();
    // One frame runs before the checks, so a panel or metadata that appeared only at start-up
    // would be caught too.
    world->Step();
    EXPECT_FALSE(B().MetaData("is_test_suite"));
    EXPECT_FALSE(s.manager->transform()->Find("TestMode"));
}

TEST_F(AdsManagerCreationTest, TheFirstFrameStartsTheNetworksInOrder) {
    CreateAdsScene();
    EXPECT_EQ(A().journal().Count("Initialize"), 0);
    world->Step();
    EXPECT_EQ(A().journal().Count("Initialize"), 1);
    // max, ironSource, korvoAds, admob.
    const uint64_t starts[] = {A().journal().Last("Initialize")->seq, B().journal().Last("Init")->seq,
                               K().journal().Last("Initialize")->seq, G().journal().Last("Initialize")->seq};
    // The numbers come from four separate journals, so this comparison relies on seq being one
    // numbering across the networks.
    EXPECT_TRUE(std::is_sorted(std::begin(starts), std::end(starts)));
    // Three more frames show that initialisation belongs to the first frame alone and is not
    // repeated by later ones.
    world->Step(3);
    EXPECT_EQ(A().journal().Count("Initialize"), 1);
    EXPECT_EQ(B().journal().Count("Init"), 1);
    EXPECT_EQ(K().journal().Count("Initialize"), 1);
    EXPECT_EQ(G().journal().Count("Initialize"), 1);
}

TEST_F(AdsManagerCreationTest, TestModeOpensTheAuthoredPanelWhoseButtonsReachTheNetworks) {
    AdsScene s = StartedAdsScene(R"(, "testMode": true)");
    engine::Transform* panelTransform = s.manager->transform()->Find("TestMode");
    ASSERT_TRUE(panelTransform);
    auto* panel = panelTransform->gameObject()->GetComponent<TORVEXA::TestMode>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->container);
    EXPECT_TRUE(panel->container->activeSelf());
    // These pointers are checked before the clicks below dereference them, so a panel authored
    // without one of its buttons ends the test here.
    ASSERT_TRUE(panel->btnShowMAXMediationDebugger && panel->btnShowIronSourceTestSuite &&
                panel->btnShowAdmobAdInspector);

    auto click = [](engine::Button* button) {
        engine::testing::Must(button).OnPointerClick(engine::PointerEventData{});
    };
    click(panel->btnShowMAXMediationDebugger.Get());
    click(panel->btnShowIronSourceTestSuite.Get());
    click(panel->btnShowAdmobAdInspector.Get());
    EXPECT_EQ(A().DebuggerShown(), 1);
    EXPECT_EQ(B().TestSuiteLaunched(), 1);
    EXPECT_EQ(G().journal().Count("OpenAdInspector"), 1);
    // The inspector's result arrives separately from the request to open it, so the success line
    // is expected only after this answer.
    ASSERT_TRUE(G().AnswerInspector());
    EXPECT_TRUE(Logged("Ad Inspector opened successfully."));

    // The close control destroys the panel; the networks keep running.
    engine::Transform* close = panel->container->transform()->Find("BtnClose");
    ASSERT_TRUE(close);
    click(engine::testing::Must(close->gameObject()).GetComponent<engine::Button>());
    // The panel is looked up again only after a frame, which gives its destruction time to take
    // effect.
    world->Step();
    EXPECT_FALSE(s.manager->transform()->Find("TestMode"));
    ASSERT_TRUE(A().FillInterstitial(s.max->interstitialAdUnitId, Revenue(0.01)));
    // Passing true ignores the pacing interval, and the request itself runs in the next frame,
    // hence the step before the count.
    s.manager->ShowInterstitialAd(true);
    world->Step();
    EXPECT_EQ(A().journal().Count("ShowInterstitial"), 1);
    // Nothing opens it again in this run.
    world->Step(3);
    EXPECT_FALSE(s.manager->transform()->Find("TestMode"));
}

// The manager is created alone, with no adapter components. Requests must then end in the usual
// "not ready" messages instead of failing on an absent network.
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
    // The count covers creation, both frames and both requests, so an error repeated on each frame
    // or request would break it.
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error).size() == 4u);
}

}  // namespace
