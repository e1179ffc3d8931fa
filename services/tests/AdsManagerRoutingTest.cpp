// Which network an interstitial or rewarded request reaches: the revenue choice between the two
// primary networks, the fallbacks, the stale reload of the other primary network and the backup
// order. The second primary and both backup adapters are placeholders here: never ready, and
// their log lines show in which order they were asked.
#include "ServicesFixture.hpp"

using namespace services_test;
using BackupType = TORVEXA::AdsManager::BackupAdNetworkType;

namespace {

class AdsManagerRoutingTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        s = StartedAdsScene();
        ASSERT_TRUE(s.manager);
    }
    // Fills the first network's pending interstitial (its "max" entry is written then).
    void LoadMaxInterstitial(double revenue) {
        ASSERT_TRUE(A().FillInterstitial(s.max->interstitialAdUnitId, Revenue(revenue)));
    }
    void LoadMaxRewarded(double revenue) {
        ASSERT_TRUE(A().FillRewarded(s.max->rewardedAdUnitId, Revenue(revenue)));
    }
    int MaxInterstitialShows() const {
        return A().journal().Count("ShowInterstitial", {s.max->interstitialAdUnitId, "", ""});
    }
    int MaxRewardedShows() const {
        return A().journal().Count("ShowRewardedAd", {s.max->rewardedAdUnitId, "", ""});
    }
    int PlaceholderCount(const std::string& line) const {
        auto lines = PlaceholderLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    void RequestInterstitial(bool ignoreAdDuration = false) {
        world->log().Clear();
        s.manager->ShowInterstitialAd(ignoreAdDuration);
        world->Step();
    }

    AdsScene s;
};

TEST_F(AdsManagerRoutingTest, RequestsWaitForTheNextFrame) {
    LoadMaxInterstitial(0.01);
    s.manager->ShowInterstitialAd(false);
    EXPECT_EQ(MaxInterstitialShows(), 0);
    world->Step();
    EXPECT_EQ(MaxInterstitialShows(), 1);
}

// The choice walks the entries in the order their keys were first added; a later entry wins
// unless the earlier one's revenue is strictly greater. The second network is asked first
// exactly when it is chosen (the first network, when chosen and ready, shows without asking it).
TEST_F(AdsManagerRoutingTest, TheHigherRevenueWinsAndTiesGoToTheLaterEntry) {
    struct Case {
        const char* name;
        bool ironSourceFirst;
        double maxRevenue;
        double ironSourceRevenue;  // < 0: no entry
        bool ironSourceChosen;
    };
    const Case cases[] = {
        {"only max", false, 0.002, -1, false},
        {"tie, max added first", false, 0.002, 0.002, true},
        {"tie, ironSource added first", true, 0.002, 0.002, false},
        {"max higher, added first", false, 0.003, 0.002, false},
        {"max higher, added later", true, 0.003, 0.002, false},
        {"ironSource higher, added first", true, 0.002, 0.003, true},
        {"ironSource higher, added later", false, 0.002, 0.003, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto addIronSource = [&] {
            if (c.ironSourceRevenue >= 0)
                s.manager->InterstitialAdCollection["ironSource"] = {c.ironSourceRevenue, engine::Time::time};
        };
        if (c.ironSourceFirst) addIronSource();
        LoadMaxInterstitial(c.maxRevenue);
        if (!c.ironSourceFirst) addIronSource();

        RequestInterstitial();
        EXPECT_EQ(MaxInterstitialShows(), 1);  // the second network is never ready: max shows either way
        EXPECT_EQ(PlaceholderCount("IronSourceMediation placeholder: IsInterstitialAdReady"),
                  c.ironSourceChosen ? 1 : 0);
        EXPECT_FALSE(Logged("Interstitial Ad is not ready"));
    }
}

TEST_F(AdsManagerRoutingTest, TheRewardedChoiceFollowsTheSameRule) {
    s.manager->RewardedAdCollection["ironSource"] = {0.02, engine::Time::time};
    LoadMaxRewarded(0.01);
    world->log().Clear();
    s.manager->ShowRewardedAd([] {});
    world->Step();
    EXPECT_EQ(PlaceholderLines(),
              (std::vector<std::string>{"IronSourceMediation placeholder: IsRewardedAdReady"}));
    EXPECT_EQ(MaxRewardedShows(), 1);

    // The next load replaces the "max" entry in place, after "ironSource": a tie now goes to max.
    ASSERT_TRUE(A().PlayThroughRewarded(s.max->rewardedAdUnitId, {.reward = false}));
    LoadMaxRewarded(0.02);
    world->log().Clear();
    s.manager->ShowRewardedAd([] {});
    world->Step();
    EXPECT_TRUE(PlaceholderLines().empty());
    EXPECT_EQ(MaxRewardedShows(), 2);
}

TEST_F(AdsManagerRoutingTest, OnlyTheSecondNetworksEntryAsksItFirstThenTheFirstThenTheBackups) {
    s.manager->InterstitialAdCollection["ironSource"] = {0.01, engine::Time::time};
    const int loads = A().journal().Count("LoadInterstitial");
    RequestInterstitial();
    EXPECT_EQ(PlaceholderLines(),
              (std::vector<std::string>{"IronSourceMediation placeholder: IsInterstitialAdReady",
                                        "KorvoAdsBackup placeholder: IsInterstitialAdReady",
                                        "AdmobMediation placeholder: IsInterstitialAdReady"}));
    EXPECT_TRUE(Logged("Interstitial Ad is not ready"));
    // Nobody showed, so no network is loaded again on this path.
    EXPECT_EQ(A().journal().Count("LoadInterstitial"), loads);
}

TEST_F(AdsManagerRoutingTest, AChosenNetworkWithNothingReadyPassesToTheOtherThenToTheBackups) {
    LoadMaxInterstitial(0.01);
    RequestInterstitial();  // shows max; its unit is empty until the next fill
    ASSERT_EQ(MaxInterstitialShows(), 1);
    s.manager->InterstitialAdCollection["ironSource"] = {0.001, 0.0f};  // old, but nobody shows
    RequestInterstitial();
    EXPECT_EQ(MaxInterstitialShows(), 1);
    EXPECT_EQ(PlaceholderLines(),
              (std::vector<std::string>{"IronSourceMediation placeholder: IsInterstitialAdReady",
                                        "KorvoAdsBackup placeholder: IsInterstitialAdReady",
                                        "AdmobMediation placeholder: IsInterstitialAdReady"}));
    EXPECT_TRUE(Logged("Interstitial Ad is not ready"));
}

TEST_F(AdsManagerRoutingTest, EmptyCollectionsGoStraightToTheBackups) {
    RequestInterstitial();
    EXPECT_EQ(PlaceholderLines(),
              (std::vector<std::string>{"KorvoAdsBackup placeholder: IsInterstitialAdReady",
                                        "AdmobMediation placeholder: IsInterstitialAdReady"}));
    EXPECT_TRUE(Logged("Interstitial Ad is not ready"));

    bool rewarded = false;
    world->log().Clear();
    s.manager->ShowRewardedAd([&] { rewarded = true; });
    world->StepSeconds(1.0);
    EXPECT_EQ(PlaceholderLines(),
              (std::vector<std::string>{"KorvoAdsBackup placeholder: IsRewardedAdReady",
                                        "AdmobMediation placeholder: IsRewardedAdReady"}));
    EXPECT_TRUE(Logged("Rewarded Ad is not ready"));
    EXPECT_FALSE(rewarded);
}

// The other primary network's ad is loaded again after the chosen one has shown, when its entry
// is strictly older than adTimeOut.
TEST_F(AdsManagerRoutingTest, TheStaleReloadNeedsStrictlyMoreThanTheTimeOut) {
    struct Case {
        float age;
        bool reload;
    };
    for (Case c : {Case{31.0f, true}, Case{30.0f, false}, Case{29.0f, false}}) {
        SCOPED_TRACE(c.age);
        TearDown();
        SetUp();
        world->StepSeconds(40.0);
        LoadMaxInterstitial(0.01);
        LoadMaxRewarded(0.01);
        const float at = NextFrameTime();  // when the queued requests run
        s.manager->InterstitialAdCollection["ironSource"] = {0.001, at - c.age};
        s.manager->RewardedAdCollection["ironSource"] = {0.001, at - c.age};
        world->log().Clear();
        s.manager->ShowInterstitialAd(false);
        s.manager->ShowRewardedAd([] {});
        world->Step();
        ASSERT_EQ(engine::Time::time, at);
        EXPECT_EQ(MaxInterstitialShows(), 1);
        EXPECT_EQ(MaxRewardedShows(), 1);
        EXPECT_EQ(PlaceholderLines(),
                  c.reload ? (std::vector<std::string>{"IronSourceMediation placeholder: LoadInterstitialAd",
                                                       "IronSourceMediation placeholder: LoadRewardedAd"})
                           : std::vector<std::string>{});
    }
}

TEST_F(AdsManagerRoutingTest, TheBackupOrderFollowsTheConfiguredNetwork) {
    struct Case {
        BackupType network;
        std::vector<std::string> interstitial;
        std::vector<std::string> rewarded;
    };
    const Case cases[] = {
        {BackupType::KorvoAds,
         {"KorvoAdsBackup placeholder: IsInterstitialAdReady",
          "AdmobMediation placeholder: IsInterstitialAdReady"},
         {"KorvoAdsBackup placeholder: IsRewardedAdReady", "AdmobMediation placeholder: IsRewardedAdReady"}},
        {BackupType::Admob,
         {"AdmobMediation placeholder: IsInterstitialAdReady",
          "KorvoAdsBackup placeholder: IsInterstitialAdReady"},
         {"AdmobMediation placeholder: IsRewardedAdReady", "KorvoAdsBackup placeholder: IsRewardedAdReady"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.network));
        s.manager->SetBackupNetwork(static_cast<int>(c.network));
        world->log().Clear();
        s.manager->ShowBackupInterstitialAd();
        EXPECT_EQ(PlaceholderLines(), c.interstitial);
        EXPECT_TRUE(Logged("Interstitial Ad is not ready"));
        world->log().Clear();
        s.manager->ShowBackupRewardedAd([] {});
        EXPECT_EQ(PlaceholderLines(), c.rewarded);
        EXPECT_TRUE(Logged("Rewarded Ad is not ready"));
    }

    // A value that SetBackupNetwork never stores asks nobody.
    s.manager->BackupAdNetwork = static_cast<BackupType>(2);
    world->log().Clear();
    s.manager->ShowBackupInterstitialAd();
    s.manager->ShowBackupRewardedAd([] {});
    EXPECT_TRUE(PlaceholderLines().empty());
    EXPECT_EQ(world->log().Count("default"), 2);
}

TEST_F(AdsManagerRoutingTest, SetBackupNetworkTakesOnlyZeroAndOne) {
    struct Case {
        int id;
        BackupType after;
    };
    s.manager->SetBackupNetwork(1);
    for (Case c : {Case{2, BackupType::Admob}, Case{-1, BackupType::Admob}, Case{0, BackupType::KorvoAds},
                   Case{7, BackupType::KorvoAds}, Case{1, BackupType::Admob}}) {
        s.manager->SetBackupNetwork(c.id);
        EXPECT_EQ(s.manager->BackupAdNetwork, c.after) << c.id;
    }
    s.manager->SetAdTimeOut(12.5f);
    EXPECT_EQ(s.manager->adTimeOut, 12.5f);
}

TEST_F(AdsManagerRoutingTest, TheStartUpInterstitialUsesTheSecondUnitElseTheBackupsAndLeavesTheClock) {
    const std::string first = s.max->firstInterstitialID;
    ASSERT_FALSE(first.empty());
    world->StepSeconds(1.0);
    const float clock = s.manager->LastTimeShowFullScreenAd;

    s.manager->ShowFirstInterstitialAd();
    world->log().Clear();
    world->Step();
    EXPECT_EQ(A().journal().Count("ShowInterstitial", {first, "", ""}), 0);
    EXPECT_TRUE(Logged("Interstitial Ad is not ready"));

    ASSERT_TRUE(A().FillInterstitial(first, Revenue(0.05)));
    s.manager->ShowFirstInterstitialAd();
    world->Step();
    EXPECT_EQ(A().journal().Count("ShowInterstitial", {first, "", ""}), 1);
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, clock);
    // Its load never enters the revenue choice.
    EXPECT_TRUE(s.manager->InterstitialAdCollection.empty());
}

}  // namespace
