// Which network an interstitial or rewarded request reaches, with all four networks live: the
// revenue choice between the two primary networks, the fallbacks, the stale reload of the other
// primary network and the backup order.
#include <tuple>

#include "ServicesFixture.hpp"
#include "engine/testing/CaseTable.hpp"

using namespace services_test;
using BackupType = TORVEXA::AdsManager::BackupAdNetworkType;
using TORVEXA::AdKind;
using Kind = sdk::MediationB::Kind;
using Format = sdk::BannerNetwork::Format;
using engine::testing::NamedCase;

namespace {

struct KindRow : NamedCase {
    AdKind kind;
};
const KindRow kBothKinds[] = {{{"Interstitial"}, AdKind::Interstitial}, {{"Rewarded"}, AdKind::Rewarded}};

class AdsManagerRoutingTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        s = LiveAdsScene();
        ASSERT_TRUE(s.manager);
    }
    // Fills a network's pending load; the primary networks write their entries then.
    void LoadMax(AdKind kind, double revenue) {
        ASSERT_TRUE(kind == AdKind::Interstitial
                        ? A().FillInterstitial(s.max->interstitialAdUnitId, Revenue(revenue))
                        : A().FillRewarded(s.max->rewardedAdUnitId, Revenue(revenue)));
    }
    void LoadIronSource(AdKind kind, double revenue) {
        ASSERT_TRUE(B().FillLoad(kind == AdKind::Interstitial ? Kind::Interstitial : Kind::Rewarded,
                                 RevenueB(revenue)));
    }
    void LoadBackups(AdKind kind) {
        ASSERT_TRUE(K().FillLoad(kind == AdKind::Interstitial ? s.korvoAds->korvoAdsInterstitialAdUnitId
                                                              : s.korvoAds->korvoAdsRewardedAdUnitId));
        ASSERT_TRUE(G().FillLoad(kind == AdKind::Interstitial ? Format::Interstitial : Format::Rewarded));
    }
    // One request, run in the next frame; who showed it.
    std::string Request(AdKind kind) {
        const Shows before = ShowCalls(s, kind);
        world->log().Clear();
        if (kind == AdKind::Interstitial)
            s.manager->ShowInterstitialAd(false);
        else
            s.manager->ShowRewardedAd([] {});
        world->Step();
        return ShownSince(s, kind, before);
    }
    // Every showing ad plays to its end; the backup network's follow-ups run in the next frame.
    void FinishShows() {
        for (const std::string& id :
             {s.korvoAds->korvoAdsInterstitialAdUnitId, s.korvoAds->korvoAdsRewardedAdUnitId})
            K().PlayThrough(id);
        if (G().Showing()) G().PlayThrough();
        world->Step();
    }
    int IronSourceLoads(AdKind kind) const {
        return B().journal().Count(kind == AdKind::Interstitial ? "LoadInterstitial" : "LoadRewardedVideo");
    }
    int MaxLoads(AdKind kind) const {
        return kind == AdKind::Interstitial
                   ? A().journal().Count("LoadInterstitial", {s.max->interstitialAdUnitId})
                   : A().journal().Count("LoadRewardedAd", {s.max->rewardedAdUnitId});
    }

    AdsScene s;
};

TEST_F(AdsManagerRoutingTest, RequestsWaitForTheNextFrame) {
    LoadMax(AdKind::Interstitial, 0.01);
    s.manager->ShowInterstitialAd(false);
    EXPECT_EQ(ShowCalls(s, AdKind::Interstitial), Shows{});
    world->Step();
    EXPECT_EQ(ShowCalls(s, AdKind::Interstitial).max, 1);
}

struct RevenueCase : NamedCase {
    bool ironSourceFirst;
    double maxRevenue;
    double ironSourceRevenue;
    const char* shown;
};

class AdsManagerRevenueChoiceTest : public AdsManagerRoutingTest,
                                    public ::testing::WithParamInterface<std::tuple<KindRow, RevenueCase>> {};

// The choice walks the entries in the order their keys were first added; a later entry wins
// unless the earlier one's revenue is strictly greater. Both networks are ready, so the chosen
// one shows.
TEST_P(AdsManagerRevenueChoiceTest, TheHigherRevenueWinsAndTiesGoToTheLaterEntry) {
    const AdKind kind = std::get<0>(GetParam()).kind;
    const RevenueCase& c = std::get<1>(GetParam());
    if (c.ironSourceFirst) LoadIronSource(kind, c.ironSourceRevenue);
    LoadMax(kind, c.maxRevenue);
    if (!c.ironSourceFirst) LoadIronSource(kind, c.ironSourceRevenue);
    EXPECT_EQ(Request(kind), c.shown);
    EXPECT_FALSE(Logged("Interstitial Ad is not ready"));
}

INSTANTIATE_TEST_SUITE_P(
    Revenues, AdsManagerRevenueChoiceTest,
    ::testing::Combine(
        ::testing::ValuesIn(kBothKinds),
        ::testing::Values(RevenueCase{{"TieMaxAddedFirst"}, false, 0.002, 0.002, "ironSource"},
                          RevenueCase{{"TieIronSourceAddedFirst"}, true, 0.002, 0.002, "max"},
                          RevenueCase{{"MaxHigherAddedFirst"}, false, 0.003, 0.002, "max"},
                          RevenueCase{{"MaxHigherAddedLater"}, true, 0.003, 0.002, "max"},
                          RevenueCase{{"IronSourceHigherAddedFirst"}, true, 0.002, 0.003, "ironSource"},
                          RevenueCase{{"IronSourceHigherAddedLater"}, false, 0.002, 0.003, "ironSource"})),
    engine::testing::CaseName());

TEST_F(AdsManagerRoutingTest, TheReloadedEntryKeepsItsPlaceSoATieThenGoesToTheOtherNetwork) {
    LoadIronSource(AdKind::Rewarded, 0.02);
    LoadMax(AdKind::Rewarded, 0.02);
    EXPECT_EQ(Request(AdKind::Rewarded), "max");  // the tie goes to max, added later
    ASSERT_TRUE(A().PlayThroughRewarded(s.max->rewardedAdUnitId, {.reward = false}));
    // max's entry is replaced in place, still after ironSource's: the tie still goes to max...
    LoadMax(AdKind::Rewarded, 0.02);
    EXPECT_EQ(Request(AdKind::Rewarded), "max");
    ASSERT_TRUE(A().PlayThroughRewarded(s.max->rewardedAdUnitId, {.reward = false}));
    // ...and a higher ironSource revenue takes it.
    s.manager->RewardedAdCollection["ironSource"].revenue = 0.03;
    LoadMax(AdKind::Rewarded, 0.02);
    EXPECT_EQ(Request(AdKind::Rewarded), "ironSource");
}

TEST_F(AdsManagerRoutingTest, WithOnlyTheSecondNetworksEntryItShowsWithoutAStaleReload) {
    world->StepSeconds(40.0);
    LoadIronSource(AdKind::Interstitial, 0.01);
    const int maxLoads = MaxLoads(AdKind::Interstitial);
    EXPECT_EQ(Request(AdKind::Interstitial), "ironSource");
    EXPECT_EQ(MaxLoads(AdKind::Interstitial), maxLoads);  // no "max" entry, nothing is stale
}

TEST_F(AdsManagerRoutingTest, AChosenNetworkWithNothingReadyPassesToTheOtherThenToTheBackups) {
    world->StepSeconds(40.0);
    LoadMax(AdKind::Interstitial, 0.01);
    LoadIronSource(AdKind::Interstitial, 0.001);
    EXPECT_EQ(Request(AdKind::Interstitial), "max");
    // max stays chosen, but its unit is empty until the next fill: the second network shows,
    // and no stale reload follows on that path although max's entry is 40 s old.
    world->StepSeconds(35.0);
    const int maxLoads = MaxLoads(AdKind::Interstitial);
    EXPECT_EQ(Request(AdKind::Interstitial), "ironSource");
    EXPECT_EQ(MaxLoads(AdKind::Interstitial), maxLoads);
    // Neither primary network is ready: the backups in their order.
    LoadBackups(AdKind::Interstitial);
    EXPECT_EQ(Request(AdKind::Interstitial), "korvoAds");
    FinishShows();  // the backup placement is reloaded, not ready yet
    EXPECT_EQ(Request(AdKind::Interstitial), "admob");
    FinishShows();
    EXPECT_EQ(Request(AdKind::Interstitial), "none");
    EXPECT_TRUE(Logged("Interstitial Ad is not ready"));
}

TEST_F(AdsManagerRoutingTest, EmptyCollectionsGoStraightToTheBackups) {
    EXPECT_EQ(Request(AdKind::Interstitial), "none");
    EXPECT_TRUE(Logged("Interstitial Ad is not ready"));
    EXPECT_EQ(Request(AdKind::Rewarded), "none");
    EXPECT_TRUE(Logged("Rewarded Ad is not ready"));

    LoadBackups(AdKind::Interstitial);
    LoadBackups(AdKind::Rewarded);
    EXPECT_EQ(Request(AdKind::Interstitial), "korvoAds");
    EXPECT_EQ(Request(AdKind::Rewarded), "korvoAds");
}

struct AgeCase : NamedCase {
    float age;
    bool reload;
};

class AdsManagerStaleReloadTest : public AdsManagerRoutingTest,
                                  public ::testing::WithParamInterface<std::tuple<KindRow, AgeCase>> {};

// The other primary network's ad is loaded again after the chosen one has shown, when its entry
// is strictly older than adTimeOut.
TEST_P(AdsManagerStaleReloadTest, TheStaleReloadNeedsStrictlyMoreThanTheTimeOut) {
    const AdKind kind = std::get<0>(GetParam()).kind;
    const AgeCase& c = std::get<1>(GetParam());
    world->StepSeconds(40.0);
    LoadIronSource(kind, 0.001);
    LoadMax(kind, 0.01);
    const float at = NextFrameTime();  // when the queued request runs
    auto& collection =
        kind == AdKind::Interstitial ? s.manager->InterstitialAdCollection : s.manager->RewardedAdCollection;
    collection["ironSource"].loadTime = at - c.age;
    const int loads = IronSourceLoads(kind);
    EXPECT_EQ(Request(kind), "max");
    ASSERT_EQ(engine::Time::time, at);
    EXPECT_EQ(IronSourceLoads(kind), loads + (c.reload ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Ages, AdsManagerStaleReloadTest,
                         ::testing::Combine(::testing::ValuesIn(kBothKinds),
                                            ::testing::Values(AgeCase{{"Older31s"}, 31.0f, true},
                                                              AgeCase{{"Exactly30s"}, 30.0f, false},
                                                              AgeCase{{"Younger29s"}, 29.0f, false})),
                         engine::testing::CaseName());

struct BackupCase : NamedCase {
    BackupType network;
    const char* first;
    const char* second;
};

class AdsManagerBackupOrderTest : public AdsManagerRoutingTest,
                                  public ::testing::WithParamInterface<std::tuple<KindRow, BackupCase>> {};

TEST_P(AdsManagerBackupOrderTest, TheBackupOrderFollowsTheConfiguredNetwork) {
    const AdKind kind = std::get<0>(GetParam()).kind;
    const BackupCase& c = std::get<1>(GetParam());
    s.manager->SetBackupNetwork(static_cast<int>(c.network));
    LoadBackups(kind);
    EXPECT_EQ(Request(kind), c.first);
    FinishShows();
    EXPECT_EQ(Request(kind), c.second);
    FinishShows();
    EXPECT_EQ(Request(kind), "none");
    EXPECT_TRUE(
        Logged(kind == AdKind::Interstitial ? "Interstitial Ad is not ready" : "Rewarded Ad is not ready"));
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdsManagerBackupOrderTest,
    ::testing::Combine(::testing::ValuesIn(kBothKinds),
                       ::testing::Values(BackupCase{{"KorvoAds"}, BackupType::KorvoAds, "korvoAds", "admob"},
                                         BackupCase{{"Admob"}, BackupType::Admob, "admob", "korvoAds"})),
    engine::testing::CaseName());

TEST_F(AdsManagerRoutingTest, ABackupNetworkThatSetBackupNetworkNeverStoresAsksNobody) {
    LoadBackups(AdKind::Interstitial);
    s.manager->BackupAdNetwork = static_cast<BackupType>(2);
    world->log().Clear();
    const Shows before = ShowCalls(s, AdKind::Interstitial);
    s.manager->ShowBackupInterstitialAd();
    s.manager->ShowBackupRewardedAd([] {});
    EXPECT_EQ(ShowCalls(s, AdKind::Interstitial), before);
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
