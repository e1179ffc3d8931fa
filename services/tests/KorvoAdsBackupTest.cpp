// The backup network with placements: its start, the loaded flags, completed, skipped and failed
// shows, follow-ups that arrive on the SDK's thread, what the one-day removal skips, and a
// settings record without a game id.
#include <thread>

#include "ServicesFixture.hpp"
#include "engine/Prefs.hpp"
#include "engine/testing/CaseTable.hpp"
#include "sdk/Dispatch.hpp"

using namespace services_test;
using State = sdk::BackupNetwork::ShowCompletionState;

namespace {

// Each test starts with a running ads scene in which the backup network has not yet answered its
// initialization, so a test must call Start() or K().CompleteInit() itself before it expects
// loads. The placement ids are copied from the adapter, so journal checks and SDK answers name the
// same units that the adapter uses.
class KorvoAdsBackupTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        s = StartedAdsScene();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use
        // s.korvoAds without a null check.
        ASSERT_TRUE(s.korvoAds);
        inter = s.korvoAds->korvoAdsInterstitialAdUnitId;
        rewarded = s.korvoAds->korvoAdsRewardedAdUnitId;
    }
    // The order matters: the init answer makes the adapter ask for both loads, and only then is
    // there a pending load to fill. An ASSERT here leaves only this helper, so a test goes on
    // after a failed Start().
    void Start() {
        ASSERT_TRUE(K().CompleteInit());
        ASSERT_TRUE(K().FillLoad(inter));
        ASSERT_TRUE(K().FillLoad(rewarded));
    }
    // Counts from the beginning of the world, not since the last check: the load after init gives
    // 1 and the reload after a show gives 2.
    int Loads(const std::string& placement) const { return K().journal().Count("Load", {placement}); }

    AdsScene s;
    std::string inter, rewarded;
};

TEST_F(KorvoAdsBackupTest, StartsOnceWithItsGameIdAndLoadsBothPlacements) {
    EXPECT_EQ(K().GameId(), s.korvoAds->korvoAdsGameId);
    EXPECT_FALSE(K().TestMode());
    Start();
    s.korvoAds->Initialize();  // started: nothing more
    EXPECT_EQ(K().journal().Count("Initialize"), 1);
    EXPECT_TRUE(Logged("Korvo Ads initialization complete."));
    EXPECT_TRUE(Logged("Korvo Ads Loading..."));
    EXPECT_TRUE(Logged("Ad Loaded: " + inter));
    EXPECT_TRUE(s.korvoAds->isInitialized);
    EXPECT_TRUE(s.korvoAds->IsInterstitialAdReady());
    EXPECT_TRUE(s.korvoAds->IsRewardedAdReady());
}

TEST_F(KorvoAdsBackupTest, ARewardedShowCompletedRewardsOnceThenReloads) {
    Start();
    world->StepSeconds(1.0);
    int rewards = 0;
    s.korvoAds->ShowRewardedAd([&] { ++rewards; });
    EXPECT_TRUE(Logged("Korvo Rewarded Ad Show: " + rewarded));
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, engine::Time::time);
    // Moves time past the moment of the show. Without this step the second clock check would pass
    // on the value written when the show began, and would not prove that the end of the show
    // writes the clock again.
    world->StepSeconds(1.0);
    ASSERT_TRUE(K().PlayThrough(rewarded, {State::Completed, true}));
    world->Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, engine::Time::time);
    for (const char* line : {"Start Show Ad Unit ", "Click Ad Unit ", "Complete Show Ad Unit "})
        EXPECT_TRUE(Logged(line + rewarded)) << line;
    EXPECT_TRUE(Logged("Korvo Ads Rewarded Ad Completed"));
    EXPECT_LT(IndexOf("Complete Show Ad Unit " + rewarded), IndexOf("Korvo Ads Rewarded Ad Completed"));
    // The reward ran before the reload: the flag is clear and the placement loads again.
    EXPECT_FALSE(s.korvoAds->isRewardedAdLoaded);
    // One load from the start plus one reload. The reload has not been filled, which is why the
    // loaded flag above is still false.
    EXPECT_EQ(Loads(rewarded), 2);
    // The stored completion is dropped once it has run, so the three further frames have nothing
    // left to call and the count stays at 1.
    EXPECT_FALSE(s.korvoAds->OnRewardEarned);
    world->Step(3);
    EXPECT_EQ(rewards, 1);
}

// Stays an aggregate, because the cases below fill the NamedCase base with the inner braces and
// the state after it.
struct EndedShow : engine::testing::NamedCase {
    State state;
};

class KorvoAdsUnfinishedShowTest : public KorvoAdsBackupTest,
                                   public ::testing::WithParamInterface<EndedShow> {};

// Both states end the show without a reward, yet the placement must recover as it does after a
// completed show: clear, reload, and be ready again once the reload fills.
TEST_P(KorvoAdsUnfinishedShowTest, SkippedOrUnknownShowsGrantNothingButReload) {
    Start();
    int rewards = 0;
    s.korvoAds->ShowRewardedAd([&] { ++rewards; });
    ASSERT_TRUE(K().PlayThrough(rewarded, {GetParam().state, false}));
    // A whole second instead of a single frame, so a reward that came late would be counted too.
    world->StepSeconds(1.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(Logged("Korvo Ads Rewarded Ad Completed"));
    EXPECT_EQ(Loads(rewarded), 2);
    // Succeeds only because the reload is pending; it is the second load, and filling it makes the
    // placement ready again.
    ASSERT_TRUE(K().FillLoad(rewarded));
    EXPECT_TRUE(s.korvoAds->IsRewardedAdReady());
}

INSTANTIATE_TEST_SUITE_P(States, KorvoAdsUnfinishedShowTest,
                         ::testing::Values(EndedShow{{"Skipped"}, State::Skipped},
                                           EndedShow{{"Unknown"}, State::Unknown}),
                         engine::testing::CaseName());

// Guards against mixing up the placements in the shared SDK callbacks: the interstitial count goes
// from 1 to 2 while the rewarded count stays at 1 and its flag stays set.
TEST_F(KorvoAdsBackupTest, AnInterstitialShowReloadsOnlyItsPlacement) {
    Start();
    s.korvoAds->ShowInterstitialAd();
    EXPECT_TRUE(Logged("Korvo Interstitial Ad Show: " + inter));
    ASSERT_TRUE(K().PlayThrough(inter));
    world->Step();
    EXPECT_FALSE(s.korvoAds->isInterstitialAdLoaded);
    EXPECT_TRUE(s.korvoAds->isRewardedAdLoaded);
    EXPECT_EQ(Loads(inter), 2);
    EXPECT_EQ(Loads(rewarded), 1);
}

// A failed show clears the placement's flag and loads it again, so that the manager tries the
// other backup network next time instead of failing here again.
TEST_F(KorvoAdsBackupTest, AFailedShowClearsTheFlagAndReloads) {
    // Start() is not used, since this test needs an interstitial loaded on both backup networks.
    // The second one gives the manager somewhere to go after the failure.
    ASSERT_TRUE(K().CompleteInit());
    ASSERT_TRUE(G().CompleteInit());
    ASSERT_TRUE(K().FillLoad(inter));
    ASSERT_TRUE(G().FillLoad(sdk::BannerNetwork::Format::Interstitial));
    s.korvoAds->ShowInterstitialAd();
    ASSERT_TRUE(K().FailShow(inter));
    world->Step();
    EXPECT_TRUE(Logged("Error showing Ad Unit " + inter + ": VIDEO_PLAYER_ERROR - Video player error"));
    EXPECT_FALSE(s.korvoAds->IsInterstitialAdReady());
    // The reload has been asked for but not filled, so this network is still not ready when the
    // manager chooses below.
    EXPECT_EQ(Loads(inter), 2);
    // The next backup request goes to the other network.
    const Shows before = ShowCalls(s, TORVEXA::AdKind::Interstitial);
    s.manager->ShowBackupInterstitialAd();
    EXPECT_EQ(ShownSince(s, TORVEXA::AdKind::Interstitial, before), "admob");
}

TEST_F(KorvoAdsBackupTest, ALoadFailureIsOnlyLoggedAndTheFlagStaysClearUntilTheNextStart) {
    ASSERT_TRUE(K().CompleteInit());
    ASSERT_TRUE(K().FailLoad(inter, sdk::BackupNetwork::LoadError::NoFill, "No fill"));
    EXPECT_TRUE(Logged("Error loading Ad Unit " + inter + ": NO_FILL - No fill"));
    // Longer than 64 seconds, the longest retry wait of the first network's adapter, so a back-off
    // of that kind would have shown up as a second load.
    world->StepSeconds(70.0);
    EXPECT_EQ(Loads(inter), 1);
    EXPECT_FALSE(s.korvoAds->IsInterstitialAdReady());
    s.korvoAds->InititializeAllAds();
    EXPECT_EQ(Loads(inter), 2);
}

TEST_F(KorvoAdsBackupTest, FollowUpsFromTheSdksThreadAreActedOnOnlyInTheNextPass) {
    Start();
    // Switched on only after Start(), which fills the loads straight after the init answer with no
    // frame between them.
    sdk::Dispatch::SetOffMainThreadEvents(true);
    int rewards = 0;
    // A default-constructed id stands for no thread, so the comparison below also fails if the
    // reward never ran.
    std::thread::id rewardedOn;
    s.korvoAds->ShowRewardedAd([&] {
        ++rewards;
        rewardedOn = std::this_thread::get_id();
    });
    world->log().Clear();
    ASSERT_TRUE(K().PlayThrough(rewarded, {State::Completed, false}));
    // Waits until the SDK's thread has delivered. Without it the checks below could pass merely
    // because the events had not arrived yet.
    sdk::Dispatch::Settle();
    // Nothing was touched where the SDK called: no line, no flag, no clock.
    EXPECT_FALSE(Logged("Complete Show Ad Unit " + rewarded));
    EXPECT_TRUE(s.korvoAds->isRewardedAdLoaded);
    EXPECT_EQ(rewards, 0);
    world->Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(rewardedOn, std::this_thread::get_id());
    EXPECT_FALSE(s.korvoAds->isRewardedAdLoaded);
}

TEST_F(KorvoAdsBackupTest, UnderNoAdsAtStartOnlyTheRewardedPlacementLoads) {
    // The fixture's scene has already started with ads allowed, so the world is rebuilt. The base
    // SetUp() is called, not this class's own, because the preference must be written before a
    // scene starts. The placement ids are string copies and outlive the first scene.
    TearDown();
    ServicesTest::SetUp();
    engine::Prefs::SetInt("IsNoAds", 1);
    s = StartedAdsScene();
    ASSERT_TRUE(K().CompleteInit());
    EXPECT_EQ(Loads(inter), 0);
    EXPECT_EQ(Loads(rewarded), 1);
    // Ending the removal loads the interstitial that the start left out, taking its count from 0
    // to 1.
    s.manager->SetExpireNoAds1Day();
    EXPECT_EQ(Loads(inter), 1);
}

TEST_F(KorvoAdsBackupTest, WithoutAGameIdNothingIsStoredShownOrStarted) {
    TearDown();
    ServicesTest::SetUp();
    engine::testing::TempFolder content;
    // Both placements are filled in, so the empty game id alone is what turns the network off.
    content.Write(
        "AdsSettings/KorvoAdsSettings.json",
        R"({"androidGameID": "", "androidInterstitialAdUnitID": "i", "androidRewardedAdUnitID": "r"})");
    world->UseContent(content.path());
    s = CreateAdsScene();
    world->Step();
    // Lets time run on from the start, so that a show which wrote the current time would change
    // the clock read on the next line.
    world->StepSeconds(1.0);
    const float clock = s.manager->LastTimeShowFullScreenAd;
    // The callback is a real one, so an empty OnRewardEarned below proves that the adapter refused
    // to store it.
    s.korvoAds->ShowRewardedAd([] {});
    s.korvoAds->ShowInterstitialAd();
    EXPECT_EQ(world->log().Count("KorvoAds is not used."), 1);
    EXPECT_FALSE(s.korvoAds->OnRewardEarned);
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, clock);
    // An empty journal covers all calls at once: no initialization, no load and no show reached
    // the SDK.
    EXPECT_EQ(K().journal().size(), 0u);
    EXPECT_FALSE(s.korvoAds->IsRewardedAdReady());
}

}  // namespace
