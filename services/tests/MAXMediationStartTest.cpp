// The first network's adapter: its settings record, the SDK's start and the set-up of each ad
// kind, which happens once however often the ads are prepared again.
#include "ServicesFixture.hpp"

using namespace services_test;

namespace {

constexpr const char* kSdkKey =
    "Zk3_q9Lr-2vXn8TbW1yHc4PdJ7sMa0EuGf5QoKi6NwBe-RtYz_UxVlCjOhS2gAmDpF9rIkL3nT8bW4cXe7yQ1s";

// Builds a complete settings record in which only the two interstitial units vary; an empty string
// leaves that unit unset. The iOS ids differ from the Android ones, so reading the wrong
// platform's field would fail a comparison. The arguments go into the JSON unescaped and must not
// contain quotes or backslashes.
std::string MaxRecord(const std::string& first, const std::string& interstitial = "int-unit") {
    return R"({"maxSdkKey": ")" + std::string(kSdkKey) + R"(", "androidBannerAdUnitID": "banner-unit",
        "androidInterstitialAdUnitID": ")" +
           interstitial + R"(", "androidRewardedAdUnitID": "rew-unit",
        "androidFirstInterstitialAdUnitID": ")" +
           first + R"(", "iOSBannerAdUnitID": "ios-banner",
        "iOSInterstitialAdUnitID": "ios-int", "iOSRewardedAdUnitID": "ios-rew"})";
}

// No scene is built in SetUp(), because the adapter takes its units from the record when the scene
// is set up. A test first chooses the content, then creates the scene.
class MAXMediationStartTest : public ServicesTest {
protected:
    // A content folder whose only record is the first network's.
    void UseMaxRecord(const std::string& record) {
        content.Write("AdsSettings/MAXSettings.json", record);
        world->UseContent(content.path());
    }
    // A member, so the folder lasts for the whole test body. Until something is written it is an
    // empty content folder, which AMissingRecordTurnsEveryKindOff relies on.
    engine::testing::TempFolder content;
};

// Does not call UseMaxRecord(), so it reads the default content. For the key and the start-up unit
// it compares lengths, and a failure prints numbers instead of the values.
TEST_F(MAXMediationStartTest, TheAuthoredRecordHoldsEveryUnitAndTheKey) {
    // The record the game ships: every Android unit and the SDK key are set.
    auto record = TORVEXA::MAXSettings::LoadInstance();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->maxSdkKey.size(), 86u);
    EXPECT_EQ(record->androidFirstInterstitialAdUnitID.size(), 16u);
    for (const std::string* unit : {&record->androidBannerAdUnitID, &record->androidInterstitialAdUnitID,
                                    &record->androidRewardedAdUnitID})
        EXPECT_FALSE(unit->empty());
    EXPECT_FALSE(record->version.empty());
    // A fresh record holds no key of its own.
    EXPECT_TRUE(TORVEXA::MAXSettings().maxSdkKey.empty());
    EXPECT_TRUE(TORVEXA::MAXSettings().androidFirstInterstitialAdUnitID.empty());
}

// Proves two things in turn: the adapter holds the configured values, and a full cycle of failure,
// reload, show and close leaves neither the key nor the start-up unit in the log.
TEST_F(MAXMediationStartTest, LoadsTheAndroidFieldsAndNeverLogsTheKeyOrTheStartUpUnit) {
    UseMaxRecord(MaxRecord("5b08e2d7f3a19c64"));
    AdsScene s = StartedAdsScene();
    EXPECT_EQ(s.max->maxSdkKey, kSdkKey);
    EXPECT_EQ(s.max->bannerAdUnitId, "banner-unit");
    EXPECT_EQ(s.max->interstitialAdUnitId, "int-unit");
    EXPECT_EQ(s.max->rewardedAdUnitId, "rew-unit");
    EXPECT_EQ(s.max->firstInterstitialID, "5b08e2d7f3a19c64");

    // A whole start-up interstitial, failures included: neither secret reaches the log.
    ASSERT_TRUE(A().FailInterstitial("5b08e2d7f3a19c64"));
    // A failed start-up load is not retried by the adapter, so the test asks again to have a
    // pending load to fill.
    s.max->LoadFirstInterstitialAd();
    ASSERT_TRUE(A().FillInterstitial("5b08e2d7f3a19c64"));
    s.manager->ShowFirstInterstitialAd();
    world->Step();
    ASSERT_TRUE(A().PlayThroughInterstitial("5b08e2d7f3a19c64"));
    world->Step();
    // Confirms that the unit really was shown, so its absence from the log below is not due to a
    // show that never happened.
    EXPECT_EQ(A().journal().Count("ShowInterstitial", {"5b08e2d7f3a19c64", "", ""}), 1);
    // Searches inside each line, so a value embedded in a longer message is found too.
    for (const std::string& line : Lines()) {
        EXPECT_EQ(line.find(kSdkKey), std::string::npos) << line;
        EXPECT_EQ(line.find("5b08e2d7f3a19c64"), std::string::npos) << line;
    }
    // The SDK is started without the key.
    EXPECT_EQ(A().journal().Last("Initialize")->args, std::vector<std::string>{});
}

// An empty unit must be stopped before it reaches the SDK, both when loading and when showing. The
// rest of the record is intact, so the main interstitial still loads, which accounts for the one
// load counted.
TEST_F(MAXMediationStartTest, AnEmptyStartUpUnitIsNeverLoadedNorReady) {
    UseMaxRecord(MaxRecord(""));
    AdsScene s = StartedAdsScene();
    EXPECT_FALSE(Logged("Load First Interstitial Ad"));
    EXPECT_EQ(A().journal().Count("LoadInterstitial"), 1);  // the main unit only
    EXPECT_EQ(A().journal().Count("LoadInterstitial", {""}), 0);
    EXPECT_FALSE(s.max->IsFirstInterstitialAdReady());
    // Clears the lines of the start, so the "not ready" line below can only come from this show
    // request.
    world->log().Clear();
    s.manager->ShowFirstInterstitialAd();
    world->Step();
    EXPECT_EQ(A().journal().Count("ShowInterstitial"), 0);
    EXPECT_TRUE(Logged("Interstitial Ad is not ready"));
}

// Without a record the adapter still exists, but has no settings and no units. Its public calls
// must stay harmless: readiness is false and show requests reach no SDK call.
TEST_F(MAXMediationStartTest, AMissingRecordTurnsEveryKindOff) {
    world->UseContent(content.path());  // no records at all
    AdsScene s = StartedAdsScene();
    EXPECT_FALSE(s.max->maxSettings);
    // The log names the record that could not be found, which is the only trace of why no ads
    // appear.
    EXPECT_TRUE(world->log().ContainsSubstring("AdsSettings/MAXSettings"));
    EXPECT_EQ(A().journal().Count("CreateBanner"), 0);
    EXPECT_EQ(A().journal().Count("LoadInterstitial"), 0);
    EXPECT_EQ(A().journal().Count("LoadRewardedAd"), 0);
    EXPECT_FALSE(s.max->IsInterstitialAdReady());
    EXPECT_FALSE(s.max->IsRewardedAdReady());
    s.max->ShowBannerAd();
    s.max->ShowInterstitialAd();
    EXPECT_EQ(A().journal().Count("ShowBanner"), 0);
    EXPECT_EQ(A().journal().Count("ShowInterstitial"), 0);
}

TEST_F(MAXMediationStartTest, TheStartedEventSetsUpTheBannerAndLoadsEveryUnit) {
    UseMaxRecord(MaxRecord("first-unit"));
    // Unlike StartedAdsScene(), this leaves the SDK's answer to the test, so the state between the
    // request and the answer can be checked.
    AdsScene s = CreateAdsScene();
    world->Step();
    EXPECT_FALSE(s.max->isInitialized);
    s.max->Initialize();  // a second start request before the SDK answers changes nothing
    // The step above sent the first request. isInitialized is still false at this point, so that
    // flag alone cannot be what holds back the second one.
    EXPECT_EQ(A().journal().Count("Initialize"), 1);
    EXPECT_EQ(A().journal().Count("LoadInterstitial"), 0);
    ASSERT_TRUE(A().CompleteInit());
    EXPECT_TRUE(Logged("MAX SDK Initialized"));
    EXPECT_TRUE(s.max->isInitialized);

    auto banner = A().BannerStatus("banner-unit");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->position, sdk::MediationA::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->extras, (std::map<std::string, std::string>{{"adaptive_banner", "true"}}));
    EXPECT_EQ(banner->backgroundColor, (sdk::MediationA::Color{1, 1, 1, 1}));
    // Creating the banner does not show it; it stays hidden until ShowBannerAd() asks for it.
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(A().journal().Count("LoadInterstitial", {"int-unit"}), 1);
    EXPECT_EQ(A().journal().Count("LoadInterstitial", {"first-unit"}), 1);
    EXPECT_EQ(A().journal().Count("LoadRewardedAd", {"rew-unit"}), 1);
    EXPECT_TRUE(Logged("Load Interstitial Ad"));
    EXPECT_TRUE(Logged("Load First Interstitial Ad"));
    EXPECT_TRUE(Logged("Load Rewarded Ad"));

    // Once started, Initialize does nothing; preparing again only loads again.
    s.max->Initialize();
    s.max->InititializeAllAds();
    EXPECT_EQ(A().journal().Count("Initialize"), 1);
    EXPECT_EQ(A().journal().Count("CreateBanner"), 1);
    // One load from the start and one from preparing again, while the banner is still created only
    // once.
    EXPECT_EQ(A().journal().Count("LoadInterstitial", {"first-unit"}), 2);
    // Preparing again must not subscribe again. With two handlers on one event, a single failed
    // load would be counted twice and a single impression reported twice.
    EXPECT_EQ(A().OnSdkInitialized.SubscriberCount(), 1);
    EXPECT_EQ(A().Interstitial.OnAdLoadFailed.SubscriberCount(), 1);
    EXPECT_EQ(A().Interstitial.OnAdRevenuePaid.SubscriberCount(), 1);
    EXPECT_EQ(A().Rewarded.OnAdRevenuePaid.SubscriberCount(), 1);
    EXPECT_EQ(A().Banner.OnAdRevenuePaid.SubscriberCount(), 1);
}

// The check is made for each kind: an empty interstitial unit means no load and no handlers for
// interstitials, while the rewarded unit from the same record still loads.
TEST_F(MAXMediationStartTest, AnEmptyInterstitialUnitLeavesThatKindOut) {
    UseMaxRecord(MaxRecord("first-unit", ""));
    AdsScene s = StartedAdsScene();
    EXPECT_EQ(A().journal().Count("LoadInterstitial", {""}), 0);
    EXPECT_EQ(A().Interstitial.OnAdLoaded.SubscriberCount(), 0);
    EXPECT_FALSE(s.max->IsInterstitialAdReady());
    EXPECT_EQ(A().journal().Count("LoadRewardedAd", {"rew-unit"}), 1);
}

TEST_F(MAXMediationStartTest, TheHandlersGoWithTheComponent) {
    AdsScene s = StartedAdsScene();
    // Checked first, so that the zeros below prove removal and not handlers that were never there.
    ASSERT_EQ(A().Interstitial.OnAdLoaded.SubscriberCount(), 1);
    world->scene().Destroy(s.manager->gameObject());
    // The counts are read only after a frame has passed since the destroy request.
    world->Step();
    // A handler left behind would be called on a component that no longer exists at the next SDK
    // event, so each kind and the start event are checked.
    EXPECT_EQ(A().Interstitial.OnAdLoaded.SubscriberCount(), 0);
    EXPECT_EQ(A().Rewarded.OnAdReceivedReward.SubscriberCount(), 0);
    EXPECT_EQ(A().Banner.OnAdLoaded.SubscriberCount(), 0);
    EXPECT_EQ(A().OnSdkInitialized.SubscriberCount(), 0);
}

}  // namespace
