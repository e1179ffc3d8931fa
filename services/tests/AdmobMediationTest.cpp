// The collapsible-banner and app-open network: the app-open ad on a return to the foreground,
// the banner's load, replacement, refresh and hide, the backup interstitial and rewarded ads with
// their retries, and the revenue reports.
#include <fmt/format.h>

#include "ServicesFixture.hpp"
#include "sdk/Attribution.hpp"

using namespace services_test;
using Format = sdk::BannerNetwork::Format;
using AppState = sdk::BannerNetwork::AppState;

namespace {

// The simulator's default paid value, 10000 micros, as the network's single-precision figure.
const std::string kPaid = fmt::format("{}", static_cast<double>(10000.0f / 1000000.0f));

// Each test body starts with a completed initialization, so the first load of every ad kind is
// already waiting to be filled or failed through G().
class AdmobMediationTest : public ServicesTest {
protected:
    // The base set-up runs before the scene is started. A failed ASSERT in here keeps the test
    // body from running, so the tests use s.admob without testing it again.
    void SetUp() override {
        ServicesTest::SetUp();
        s = StartedAdsScene();
        ASSERT_TRUE(s.admob);
        ASSERT_TRUE(G().CompleteInit());
    }
    int Count(const char* call) const { return G().journal().Count(call); }
    // The last view in the simulator's list, or null when there is none. Holding the shared
    // pointer lets a test ask a view whether it was destroyed after the adapter has let go of it.
    std::shared_ptr<sdk::BannerNetwork::BannerView> Newest() const {
        auto views = G().BannerViews();
        return views.empty() ? nullptr : views.back();
    }
    // Counts over all views instead of asking the newest, so an old banner left on screen beside
    // its replacement would show up as 2.
    int Visible() const {
        int n = 0;
        for (auto& v : G().BannerViews()) n += v->IsVisible() ? 1 : 0;
        return n;
    }

    AdsScene s;
};

TEST_F(AdmobMediationTest, StartsWithItsOptionsAndLoadsEveryKindOnce) {
    EXPECT_TRUE(G().RaisesAdEventsOnMainThread());
    EXPECT_EQ(G().requestConfiguration().testDeviceIds, std::vector<std::string>{"SIMULATOR"});
    EXPECT_TRUE(Logged("Adapter SimAdapter is Ready"));
    EXPECT_TRUE(s.admob->IsInitialized());
    // The counts are exact: the single initialization in SetUp must give one load of each kind,
    // neither none nor two.
    for (const char* call : {"AppOpenAd.Load", "BannerView.Create", "InterstitialAd.Load", "RewardedAd.Load"})
        EXPECT_EQ(Count(call), 1) << call;
    EXPECT_EQ(Newest()->lastRequest().extras,
              (std::map<std::string, std::string>{{"collapsible", "bottom"}}));
    // A second start of the loads only loads a new rewarded ad.
    s.admob->InititializeAllAds();
    EXPECT_EQ(Count("BannerView.Create"), 1);
    EXPECT_EQ(Count("RewardedAd.Load"), 2);
}

TEST_F(AdmobMediationTest, TheAppOpenAdShowsOnAReturnToTheForegroundOutsideThePacingInterval) {
    ASSERT_TRUE(G().FillLoad(Format::AppOpen));
    EXPECT_TRUE(Logged("App Open ad loaded. Please background the app and return."));
    s.manager->AdDuration = 15;
    // Moving to 20 s or later keeps both times set below above zero: at 20 s, an ad 10 s ago lies
    // at 10 and one 16 s ago at 4.
    world->StepSeconds(20.0);
    s.manager->LastTimeShowFullScreenAd = engine::Time::time - 10;  // an ad 10 s ago
    // Clearing the log lets the next comparison cover every line of this return, proving that a
    // refusal by the pacing adds no message of its own.
    world->log().Clear();
    G().RaiseAppStateChanged(AppState::Foreground);
    EXPECT_EQ(world->log().Lines(), std::vector<std::string>{"App State is Foreground"});
    EXPECT_EQ(Count("AppOpenAd.Show"), 0);
    EXPECT_EQ(Count("AppOpenAd.Load"), 1);

    // 16 s is just past the 15 s interval, so the same ad that was held back at 10 s may now show.
    s.manager->LastTimeShowFullScreenAd = engine::Time::time - 16;
    const float clock = s.manager->LastTimeShowFullScreenAd;
    G().RaiseAppStateChanged(AppState::Background);
    G().RaiseAppStateChanged(AppState::Foreground);
    EXPECT_TRUE(Logged("Show AppOpen Ad"));
    EXPECT_EQ(Count("AppOpenAd.Show"), 1);
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, clock);  // it does not pace the next ad
    ASSERT_TRUE(G().PlayThrough());
    EXPECT_EQ(Count("AppOpenAd.Load"), 2);  // the next one is loaded when it closes
    EXPECT_TRUE(Logged("Track App Open Ad Revenue: " + kPaid + " - SimNetwork"));
}

TEST_F(AdmobMediationTest, AnAppOpenAdOlderThanFourHoursIsNotShownAndANewOneLoads) {
    ASSERT_TRUE(G().FillLoad(Format::AppOpen));
    // One second past the limit, 14401 s, so the loaded ad counts as expired.
    world->clock().AdvanceSeconds(4 * 3600.0 + 1);
    G().RaiseAppStateChanged(AppState::Foreground);
    EXPECT_EQ(Count("AppOpenAd.Show"), 0);
    EXPECT_TRUE(world->log().Lines(engine::LogLevel::Error) ==
                std::vector<std::string>{"AppOpen ad is not ready yet."});
    // The two loads are the one from SetUp and the replacement; the expired ad must be destroyed
    // too, not merely dropped.
    EXPECT_EQ(Count("AppOpenAd.Load"), 2);
    EXPECT_EQ(Count("AppOpenAd.Destroy"), 1);
}

TEST_F(AdmobMediationTest, ALoadedBannerReplacesTheShownOneAndRefreshesAfterItsInterval) {
    ASSERT_TRUE(G().FillNextBanner());
    EXPECT_TRUE(s.admob->IsShowingBannerAd());
    EXPECT_EQ(Visible(), 1);
    ASSERT_TRUE(s.admob->IsBannerRefreshPending());
    // A remote value reaches the next routine; the one waiting keeps 15 s. Zero and below are refused.
    s.admob->SetBannerRefreshTime(0);
    s.admob->SetBannerRefreshTime(-3);
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Warning).size(), 2u);
    s.admob->SetBannerRefreshTime(30);
    EXPECT_EQ(s.admob->bannerRefreshTime, 30.0f);
    auto first = Newest();
    // 14.9 s and then 0.2 s more enclose the 15 s mark, which shows that the waiting refresh
    // ignored the 30 s set after it had begun.
    world->StepSeconds(14.9);
    EXPECT_EQ(Count("BannerView.Create"), 1);
    world->StepSeconds(0.2);
    EXPECT_EQ(Count("BannerView.Create"), 2);
    EXPECT_TRUE(first->IsVisible()) << "the old banner stays until the new one has loaded";
    ASSERT_TRUE(G().FillNextBanner());
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(Visible(), 1);
    // The routine started by the second fill uses the new value: nothing at 29.9 s, a third banner
    // at 30.1 s.
    world->StepSeconds(29.9);
    EXPECT_EQ(Count("BannerView.Create"), 2);
    world->StepSeconds(0.2);
    EXPECT_EQ(Count("BannerView.Create"), 3);
}

TEST_F(AdmobMediationTest, AHideWaitsOneSecondAndAShowInsideItDoesNothing) {
    ASSERT_TRUE(G().FillNextBanner());
    s.admob->HideBannerAd();
    // The two steps add up to 1.1 s, with the show call at 0.5 s. That call neither logs nor
    // cancels the hide, so the banner is still gone after the full second.
    world->StepSeconds(0.5);
    s.admob->ShowBannerAd();  // still counts as shown
    EXPECT_EQ(world->log().Count("Showing banner view."), 0);
    EXPECT_EQ(Visible(), 1);
    world->StepSeconds(0.6);
    EXPECT_EQ(Visible(), 0);
    EXPECT_FALSE(s.admob->IsShowingBannerAd());
}

TEST_F(AdmobMediationTest, ABannerLoadedWhileTheNormalBannerIsWantedIsHiddenWithoutRefresh) {
    ASSERT_TRUE(A().FillBanner(s.max->bannerAdUnitId));
    s.max->ShowBannerAd();
    // The normal banner has to be the wanted one before the collapsible banner fills; otherwise
    // this would repeat the ordinary load with its refresh.
    ASSERT_TRUE(s.max->IsBannerInQueue());
    ASSERT_TRUE(G().FillNextBanner());
    // The late banner does appear at first and is then taken down by the one-second hide, so it is
    // checked on both sides of that second.
    EXPECT_EQ(Visible(), 1);
    EXPECT_FALSE(s.admob->IsBannerRefreshPending());
    world->StepSeconds(1.1);
    EXPECT_EQ(Visible(), 0);
    // 30 s is twice the default refresh time, so a refresh left running would have created a
    // second banner by now.
    world->StepSeconds(30.0);
    EXPECT_EQ(Count("BannerView.Create"), 1);
}

// A banner that finishes loading after ads were removed must not reach the screen.
TEST_F(AdmobMediationTest, ABannerLoadedAfterTheRemovalIsDestroyedNotShown) {
    // The view is taken before the removal, so that the fill reaches this very banner even if the
    // removal changes the list.
    auto loading = Newest();
    s.manager->SetNoAds();
    ASSERT_TRUE(G().FillBanner(loading));
    EXPECT_TRUE(loading->IsDestroyed());
    EXPECT_FALSE(s.admob->IsShowingBannerAd());
    EXPECT_FALSE(s.admob->IsBannerRefreshPending());
    world->StepSeconds(30.0);
    EXPECT_EQ(Count("BannerView.Create"), 1);
}

TEST_F(AdmobMediationTest, AFailedBannerRetriesAndGivesWayToTheNormalBannerOnlyWhenUsedEverywhere) {
    // Not everywhere: one log line and no further load.
    ASSERT_TRUE(G().FailNextBanner());
    EXPECT_TRUE(Logged("Failed to load banner. Error: No fill (code 3, sdk.banner)"));
    // Twice the refresh time passes without a second create, so no retry was scheduled.
    world->StepSeconds(30.0);
    EXPECT_EQ(Count("BannerView.Create"), 1);

    // Everywhere: the next attempt after the refresh time, and the ready normal banner stands in.
    s.manager->IsUseFullCollapsibleBanner = true;
    ASSERT_TRUE(A().FillBanner(s.max->bannerAdUnitId));
    s.manager->ShowCollabsibleBannerAd();
    ASSERT_EQ(Count("BannerView.Create"), 2);
    ASSERT_TRUE(G().FailNextBanner());
    EXPECT_TRUE(A().BannerStatus(s.max->bannerAdUnitId)->visible);
    world->StepSeconds(15.1);
    EXPECT_EQ(Count("BannerView.Create"), 3);
    // Once a collapsible banner loads again, the normal one goes.
    ASSERT_TRUE(G().FillNextBanner());
    EXPECT_FALSE(A().BannerStatus(s.max->bannerAdUnitId)->visible);
}

// Both backup kinds go through the same four rounds. The expected waits double from 2 s to 8 s,
// and the closing 2 s shows that a success in between starts the series again.
TEST_F(AdmobMediationTest, BackupLoadFailuresRetryAtTwoFourEightAndASuccessResetsTheWait) {
    for (const char* call : {"InterstitialAd.Load", "RewardedAd.Load"}) {
        SCOPED_TRACE(call);
        const Format format =
            std::string(call) == "InterstitialAd.Load" ? Format::Interstitial : Format::Rewarded;
        for (double delay : {2.0, 4.0, 8.0, 2.0}) {
            SCOPED_TRACE(delay);
            // The first round finds a count of 1 and skips this. The fourth finds 4, because each
            // of three failures added a retry, so it fills the waiting load and starts a fresh one
            // for the failure below to hit.
            if (delay == 2.0 && Count(call) > 1) {
                ASSERT_TRUE(G().FillLoad(format));  // a success, then the next failure waits 2 s
                format == Format::Interstitial ? s.admob->LoadInterstitialAd() : s.admob->LoadRewardedAd();
            }
            const int before = Count(call);
            ASSERT_TRUE(G().FailLoad(format));
            const double failedAt = engine::Time::timeAsDouble;
            // The 20 s limit lies well above the longest expected wait of 8 s, so a missing retry
            // fails here instead of looping on.
            ASSERT_TRUE(world->StepUntil([&] { return Count(call) > before; }, 20.0));
            const double waited = G().journal().Last(call)->time - failedAt;
            // A retry can only start on a frame, so it may come up to one frame late; 1e-4 absorbs
            // rounding on either side.
            EXPECT_GE(waited, delay - 1e-4);
            EXPECT_LT(waited, delay + world->dt() + 1e-4);
        }
    }
    // The interstitial rounds run first, so the oldest error in the log is theirs.
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Error).front(),
              "interstitial ad failed to load an ad with error : No fill (code 3, sdk.banner)");
}

TEST_F(AdmobMediationTest, BackupShowsReportTheirRevenueAndTheRewardStaysStored) {
    ASSERT_TRUE(G().FillLoad(Format::Rewarded));
    ASSERT_TRUE(s.admob->IsRewardedAdReady());
    world->StepSeconds(1.0);
    int rewards = 0;
    s.admob->ShowRewardedAd([&] { ++rewards; });
    // Showing uses the ad up at once: it is no longer ready even before it has played through.
    EXPECT_FALSE(s.admob->IsRewardedAdReady());
    ASSERT_TRUE(G().PlayThrough());
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(s.admob->OnRewardEarned) << "kept until the next show replaces it";
    EXPECT_EQ(s.manager->LastTimeShowFullScreenAd, engine::Time::time);
    // The second load is the replacement requested by the end of the show, without any call from
    // the test.
    EXPECT_EQ(Count("RewardedAd.Load"), 2);
    EXPECT_TRUE(Logged("Rewarded ad paid " + kPaid + " USD."));
    EXPECT_TRUE(Logged("Track Rewarded Ad Revenue: " + kPaid + " - SimNetwork"));
    const auto revenues = sdk::Attribution::Instance().AdRevenues();
    // One paid ad must give one revenue report and one attribution event; a larger count would
    // mean that the income was reported twice.
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].source, "admob_sdk");
    EXPECT_EQ(revenues[0].adRevenueNetwork, "SimNetwork");
    EXPECT_EQ(sdk::Attribution::Instance().Events().size(), 1u);
}

// An ad without response information reports an empty network instead of failing.
TEST_F(AdmobMediationTest, ARevenueReportWithoutResponseInfoHasAnEmptyNetwork) {
    sdk::BannerNetwork::Fill fill;
    fill.withResponseInfo = false;
    ASSERT_TRUE(G().FillLoad(Format::Interstitial, {}, fill));
    // The text after the colon stays blank, yet the line is still written and the ad remains
    // usable for the show below.
    EXPECT_TRUE(Logged("Interstitial ad loaded with response : "));
    s.admob->ShowInterstitialAd();
    ASSERT_TRUE(G().PlayThrough());
    EXPECT_TRUE(Logged("Track Interstitial Ad Revenue: " + kPaid + " - "));
    ASSERT_EQ(sdk::Attribution::Instance().AdRevenues().size(), 1u);
    EXPECT_EQ(sdk::Attribution::Instance().AdRevenues()[0].adRevenueNetwork, "");
}

TEST_F(AdmobMediationTest, AnInitializationWithoutStatusLoadsNothing) {
    // The fixture has already completed an initialization, so the world is torn down and built
    // anew. The base SetUp is called by its qualified name because the fixture's own would
    // complete the initialization normally.
    TearDown();
    ServicesTest::SetUp();
    s = StartedAdsScene();
    ASSERT_TRUE(G().CompleteInit(std::nullopt));
    EXPECT_FALSE(s.admob->IsInitialized());
    EXPECT_EQ(world->log().Lines(engine::LogLevel::Error).size(), 1u);
    // Counts cannot be negative, so a sum of zero means that each of them is zero.
    EXPECT_EQ(Count("BannerView.Create") + Count("AppOpenAd.Load") + Count("RewardedAd.Load"), 0);
}

// A record whose units are empty: every kind is off, with no log line and no SDK call.
TEST_F(AdmobMediationTest, EmptyUnitsTurnTheirKindsOffWithoutALogLine) {
    // Rebuilt as in the test before, this time so that the settings record can be replaced before
    // the scene starts.
    TearDown();
    ServicesTest::SetUp();
    engine::testing::TempFolder content;
    content.Write("AdsSettings/AdmobSettings.json",
                  R"({"androidAppOpenAdUnitID": "", "androidBannerAdUnitID": "",
                      "androidInterstitialAdUnitID": "", "androidRewardedAdUnitID": "", "testDeviceId": ""})");
    world->UseContent(content.path());
    s = StartedAdsScene();
    world->log().Clear();
    ASSERT_TRUE(G().CompleteInit());
    // From here each kind is asked for in turn: a return to the foreground for the app-open ad,
    // then the banner, rewarded and interstitial shows.
    G().RaiseAppStateChanged(AppState::Background);
    G().RaiseAppStateChanged(AppState::Foreground);
    s.admob->ShowBannerAd();
    bool rewarded = false;
    s.admob->ShowRewardedAd([&] { rewarded = true; });
    s.admob->ShowInterstitialAd();
    // Long enough for four refreshes of 15 s, so a timer started in spite of the empty unit would
    // be noticed in the counts.
    world->StepSeconds(70.0);
    EXPECT_TRUE(s.admob->IsInitialized());
    for (const char* call : {"AppOpenAd.Load", "AppOpenAd.Show", "BannerView.Create", "InterstitialAd.Load",
                             "RewardedAd.Load", "RewardedAd.Show", "InterstitialAd.Show"})
        EXPECT_EQ(Count(call), 0) << call;
    EXPECT_FALSE(s.admob->IsRewardedAdReady());
    EXPECT_FALSE(s.admob->IsInterstitialAdReady());
    EXPECT_FALSE(s.admob->IsAppOpenAdAvailable());
    // The reward callback must not run when no ad was shown, or the player would be paid for
    // nothing.
    EXPECT_FALSE(rewarded);
    for (const std::string& line : world->log().Lines())
        EXPECT_EQ(line.find("Loading"), std::string::npos) << line;
}

}  // namespace
