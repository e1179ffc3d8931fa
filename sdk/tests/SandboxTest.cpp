/*
 * Runs the simulators in sandbox mode, where they answer calls by themselves after delays drawn
 * from a seed. RunMinute plays a scripted session of 3600 frames and returns its log, which the
 * first test compares between seeds and searches for expected lines. The other tests use the
 * fixture's world and step it until an answer arrives or a limit passes. Time here is game time
 * that moves with the world's steps, so a run does not depend on the speed of the machine.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SdkFixture.hpp"
#include "engine/Time.hpp"

using namespace sdk;

namespace {

// A minute of a headless run at 60 fps in sandbox mode: the calls an app's adapters make, with
// the SDKs answering by themselves. Returns every log line written.
struct MinuteResult {
    // Taken from the world's log before RunMinute returns, because the world ends with that call.
    std::vector<std::string> lines;
    // Counts rewards of MediationA alone; the other networks' shows do not add to it.
    int rewards = 0;
    // Stays 0 unless the dependency check, the fetch and the activation all succeed.
    int remoteKeys = 0;
};

// Builds its own world rather than using a fixture, so that one test can play several minutes and
// compare them. The handlers capture locals by reference and run inside world.Step, while those
// locals are alive.
MinuteResult RunMinute(uint64_t seed) {
    engine::testing::TestWorld world(60.0f);
    // Must follow the world's construction, which puts the simulators back in driver mode and
    // would undo an earlier Enable.
    Sandbox::Enable(seed);
    MinuteResult result;

    auto& a = MediationA::Instance();
    auto& b = MediationB::Instance();
    auto& backup = BackupNetwork::Instance();
    auto& banner = BannerNetwork::Instance();

    // First mediation SDK: load both units once started, reload after each close.
    a.OnSdkInitialized.Subscribe([&](auto&) {
        a.CreateBanner("banner-a", MediationA::BannerPosition::BottomCenter);
        a.ShowBanner("banner-a");
        a.LoadInterstitial("inter-a");
        a.LoadRewardedAd("reward-a");
    });
    // The reload is what lets reward-a be shown a second time at 45 s; the rewarded handler below
    // does the same for its unit.
    a.Interstitial.OnAdHidden.Subscribe([&](const std::string& u, auto&) { a.LoadInterstitial(u); });
    a.Rewarded.OnAdHidden.Subscribe([&](const std::string& u, auto&) { a.LoadRewardedAd(u); });
    a.Rewarded.OnAdReceivedReward.Subscribe([&](auto&, auto&, auto&) { ++result.rewards; });
    // Second one and the backup network.
    b.OnInitializationCompleted.Subscribe([&] {
        // Both kinds are asked for here because manual loading is switched on before Init, so the
        // rewarded ad does not load by itself.
        b.LoadInterstitial();
        b.LoadRewardedVideo();
    });
    // Declared at this level because the initialization callback uses it by reference on a later
    // frame.
    BackupNetwork::LoadListener backupLoad{};
    // The banner network: an interstitial held by the script.
    std::shared_ptr<BannerNetwork::InterstitialAd> held;

    // 60 * 60 = 3600 frames at 60 fps make one minute, and 60 * 20 below is frame 1200, the start
    // of second 20.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (frame == 0) {
            Dependencies::Instance().CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
                [&](Task<DependencyStatus> task) {
                    // Any other answer skips analytics, remote config and push for the whole
                    // minute, while the ad networks, started outside this continuation, still run.
                    if (task.Result() != DependencyStatus::Available) return;
                    Analytics::Instance().SetAnalyticsCollectionEnabled(true);
                    auto& rc = RemoteConfig::Instance();
                    rc.SetDefaultsAsync({{"adduration", "15"}, {"use_full_collapsible_banner", false}});
                    // The continuation also runs when a fetch fails, and a fetch can complete
                    // while its status is still Pending, so the status is tested before
                    // activating.
                    rc.FetchAsync(engine::TimeSpan{}).ContinueWithOnMainThread([&](Task<void>) {
                        if (rc.Info().lastFetchStatus != RemoteConfig::LastFetchStatus::Success) return;
                        // Keys are counted in this continuation, since fetched values become
                        // current through the activation.
                        rc.ActivateAsync().ContinueWithOnMainThread(
                            [&](Task<bool>) { result.remoteKeys = static_cast<int>(rc.Keys().size()); });
                    });
                    Push::Instance().TokenReceived.Subscribe([](const Push::TokenReceivedEventArgs& e) {
                        // Hands the token on, which is what produces the Attribution line the test
                        // looks for in the log.
                        Attribution::Instance().SetPushToken(e.token);
                    });
                    Push::Instance().SubscribeAsync("com.torvexa.riddles");
                    Push::Instance().RequestPermissionAsync();
                });
            Social::Instance().Init([] { Social::Instance().ActivateApp(); }, nullptr);
            a.Initialize();
            // Comes before Init so that the flag already holds when the start completes.
            b.SetManualLoadRewardedVideo(true);
            b.Init("sandbox-key");
            backup.Initialize("game-1", false,
                              {[&] {
                                   backup.Load("inter-p", backupLoad);
                                   backup.Load("reward-p", backupLoad);
                               },
                               nullptr});
            banner.Initialize([&](const auto&) {
                // The callback keeps the ad in held; until then held is null, which the show at 40
                // s tests first.
                BannerNetwork::InterstitialAd::Load("inter-c", {}, [&](auto ad, auto&) { held = ad; });
            });
        }
        // Each scripted show is skipped if its ad is not ready. A skipped show leaves no trace
        // here, so the test's search for its log lines is what reveals it.
        if (frame == 60 * 20 && a.IsRewardedAdReady("reward-a")) a.ShowRewardedAd("reward-a");
        if (frame == 60 * 30 && b.IsRewardedVideoAvailable()) b.ShowRewardedVideo();
        if (frame == 60 * 35 && backup.State("reward-p") == UnitState::Ready) backup.Show("reward-p", {});
        if (frame == 60 * 40 && held && held->CanShowAd()) held->Show();
        if (frame == 60 * 45 && a.IsRewardedAdReady("reward-a")) a.ShowRewardedAd("reward-a");
        // Steps after the script, so calls made in a frame are seen by that same frame's update.
        world.Step();
    }
    result.lines = world.log().Lines();
    return result;
}

// Tests whether some line starts with the prefix. rfind with position 0 can match at the start
// alone: in "abc", "ab" gives 0 and "bc" gives npos. An empty list gives false.
bool Has(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}
// Counts by the same start-of-line test as Has, so a prefix in the middle of a line is not
// counted.
int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

}  // namespace

// The log is the whole evidence: two runs with seed 42 must agree line for line, and seed 7 must
// differ somewhere. The detailed checks then read the first run.
TEST(SandboxMinute, AScriptedHeadlessMinuteShowsTheFlowDeterministicallyForASeed) {
    MinuteResult first = RunMinute(42);
    MinuteResult again = RunMinute(42);
    MinuteResult other = RunMinute(7);

    EXPECT_EQ(first.lines, again.lines) << "the same seed replays the same minute";
    EXPECT_NE(first.lines, other.lines) << "another seed draws other delays and revenues";

    const auto& L = first.lines;
    // These lines hold no drawn values, so they are matched whole.
    for (const char* line :
         {"[sdk] MediationA: SDK started", "[sdk] MediationB: initialization complete",
          "[sdk] BackupNetwork: initialization complete", "[sdk] Dependencies: check answered Available",
          "[sdk] Analytics: collection enabled", "[sdk] RemoteConfig: fetched values activated",
          "[sdk] Social: initialized", "[sdk] Social: app activated",
          "[sdk] MediationA: Rewarded reward-a displayed", "[sdk] MediationA: Rewarded reward-a hidden",
          "[sdk] MediationB: Rewarded closed", "[sdk] BackupNetwork: reward-p show complete: COMPLETED",
          "[sdk] Push: subscription to com.torvexa.riddles Completed"}) {
        EXPECT_TRUE(std::find(L.begin(), L.end(), line) != L.end()) << "missing: " << line;
    }
    // These are matched by their start because what follows can vary with the seed or is cut
    // short. The prefix ending in "paid 0." also requires a revenue below one.
    for (const char* prefix :
         {"[sdk] MediationA: Interstitial inter-a loaded from ",
          "[sdk] MediationA: Rewarded reward-a loaded from ",
          "[sdk] MediationA: Rewarded reward-a revenue paid 0.", "[sdk] MediationB: Interstitial ready from ",
          "[sdk] BannerNetwork: initialization complete, 1 adapters",
          "[sdk] BannerNetwork: InterstitialAd inter-c loaded as #",
          "[sdk] BannerNetwork: InterstitialAd #1 paid ",
          "[sdk] RemoteConfig: fetch Completed with status Success, 7 values",
          "[sdk] Push: token sandbox-...", "[sdk] Attribution: push token sandbox-...",
          "[sdk] MediationA: Banner banner-a revenue paid "}) {
        EXPECT_TRUE(Has(L, prefix)) << "missing a line starting: " << prefix;
    }
    EXPECT_EQ(CountPrefix(L, "[sdk] MediationA: Rewarded reward-a reward granted: 1 coins"), 2)
        << "both shows granted";
    EXPECT_EQ(first.rewards, 2);
    // One load at the start and one after each of the two closes, at about 20 s and 45 s, make
    // three.
    EXPECT_EQ(CountPrefix(L, "[sdk] MediationA: Rewarded reward-a loaded from "), 3)
        << "reloaded after each close";
    // The banner loads once and then refreshes every 15 s while the minute lasts.
    int bannerLoads = CountPrefix(L, "[sdk] MediationA: Banner banner-a loaded from ");
    // A first load at 2 s puts the refreshes at 17, 32 and 47 s, four loads in all. The upper
    // bound leaves room for one more.
    EXPECT_GE(bannerLoads, 4);
    EXPECT_LE(bannerLoads, 5);
    // The two defaults share their names with fetched keys, so the count is 7 and not 9.
    EXPECT_EQ(first.remoteKeys, 7) << "both defaults are among the seven fetched keys";
    // The rewarded show comes before its reward, and the reward before the close.
    auto pos = [&](const std::string& l) { return std::find(L.begin(), L.end(), l) - L.begin(); };
    // pos gives the index of the first equal line, so the first of the two shows is compared. A
    // line that is absent would give L.size() and so count as last.
    EXPECT_LT(pos("[sdk] MediationA: Rewarded reward-a displayed"),
              pos("[sdk] MediationA: Rewarded reward-a reward granted: 1 coins"));
    EXPECT_LT(pos("[sdk] MediationA: Rewarded reward-a reward granted: 1 coins"),
              pos("[sdk] MediationA: Rewarded reward-a hidden"));
}

using SandboxTest = SdkTest;

TEST_F(SandboxTest, LoadsFillAfterHalfASecondToTwoSecondsOfGameTimeWithSeededRevenue) {
    Sandbox::Enable(3);
    auto& a = MediationA::Instance();
    a.Initialize();
    // With the next wait of at most 0.1 s this brackets the start delay: not done at 0.45 s, done
    // by about 0.55 s.
    world->StepSeconds(0.45);
    EXPECT_FALSE(a.IsInitialized());
    ASSERT_TRUE(world->StepUntil([&] { return a.IsInitialized(); }, 0.1))
        << "the start completes after the init delay";
    std::vector<double> filledAfter;
    std::vector<double> revenues;
    double loadedAt = 0;
    a.Interstitial.OnAdLoaded.Subscribe([&](auto&, const MediationA::AdInfo& i) {
        // Reads loadedAt by reference, so each fill is measured from the load the loop made last.
        filledAfter.push_back(engine::Time::timeAsDouble - loadedAt);
        revenues.push_back(i.revenue);
    });
    for (int i = 0; i < 10; ++i) {
        // Taken before the load so that the measured time covers the full delay.
        loadedAt = engine::Time::timeAsDouble;
        a.LoadInterstitial("u");
        // The limit of 3 s lies above the longest delay of 2 s, so running into it means the fill
        // never came.
        ASSERT_TRUE(world->StepUntil([&] { return a.IsInterstitialReady("u"); }, 3.0));
        a.ShowInterstitial("u");
        // One step plays the ad through to Empty, so the next round starts with a clean unit.
        world->Step();
        EXPECT_EQ(a.InterstitialState("u"), UnitState::Empty) << "played through on the next frame";
    }
    // The delay is drawn between 0.5 and 2 s, but a fill is seen at a frame, so up to 1/60 s is
    // added to the upper bound. The 1e-6 absorbs rounding in the subtraction.
    for (double d : filledAfter) {
        EXPECT_GE(d, 0.5 - 1e-6);
        EXPECT_LE(d, 2.0 + 1.0 / 60 + 1e-6);
    }
    // After sorting, the first is the smallest and the last the largest; if they differ, the ten
    // are not all the same, and a positive first makes all of them positive.
    std::sort(revenues.begin(), revenues.end());
    EXPECT_LT(revenues.front(), revenues.back()) << "revenues are drawn, not fixed";
    EXPECT_GT(revenues.front(), 0.0);
}

TEST_F(SandboxTest, RemoteConfigFailsTheFetchWhenTheContentFileIsMissing) {
    auto dir = std::filesystem::temp_directory_path() / "sdk-sandbox-no-content";
    // The folder is made but left empty, so it is the file that is missing and not the path.
    std::filesystem::create_directories(dir);
    SandboxSettings settings;
    settings.contentPath = dir.string();
    Sandbox::Enable(1, settings);
    auto& rc = RemoteConfig::Instance();
    auto task = rc.FetchAsync(engine::TimeSpan{});
    ASSERT_TRUE(world->StepUntil([&] { return task.IsCompleted(); }, 5.0));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(rc.Info().lastFetchStatus, RemoteConfig::LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, RemoteConfig::FetchFailureReason::Error);
    EXPECT_TRUE(world->log().ContainsSubstring("RemoteConfig.json not found"));
    std::filesystem::remove_all(dir);
}

TEST_F(SandboxTest, TheDependencyCheckAndTheFetchCanBeMadeToFail) {
    SandboxSettings settings;
    settings.failDependencyCheck = true;
    settings.failFetch = true;
    Sandbox::Enable(1, settings);
    // Both requests are started before any step, so they wait side by side and one StepUntil
    // covers them.
    auto check = Dependencies::Instance().CheckAndFixDependenciesAsync();
    auto& rc = RemoteConfig::Instance();
    auto fetch = rc.FetchAsync(engine::TimeSpan{});
    ASSERT_TRUE(world->StepUntil([&] { return check.IsCompleted() && fetch.IsCompleted(); }, 5.0));
    // The two failures look different to a caller: the check completes normally with a bad status
    // as its result, while the fetch task itself faults.
    EXPECT_EQ(check.Result(), DependencyStatus::UnavailableOther);
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(rc.Info().lastFetchStatus, RemoteConfig::LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, RemoteConfig::FetchFailureReason::Error);
}

TEST_F(SandboxTest, ThePushTokenIsNeverTracedWhole) {
    Sandbox::Enable(1);
    Push::Instance().RaiseToken("abcdefghijklmnopqrstuvwxyz");
    Attribution::Instance().SetPushToken("abcdefghijklmnopqrstuvwxyz");
    EXPECT_TRUE(world->log().Contains("[sdk] Push: token abcdefgh..."));
    EXPECT_TRUE(world->log().Contains("[sdk] Attribution: push token abcdefgh..."));
    // The log may show eight characters of the token, "abcdefgh". Searching for the first nine
    // catches any longer cut, in either client's line.
    EXPECT_FALSE(world->log().ContainsSubstring("abcdefghi"));
}

// Enable is not called, so the simulators stay in the fixture's driver mode. Ten seconds, 600
// frames, then pass without an answer or a log line.
TEST_F(SandboxTest, DriverModeAnswersNothingAndLogsNothing) {
    auto& a = MediationA::Instance();
    a.Initialize();
    a.LoadInterstitial("u");
    auto check = Dependencies::Instance().CheckAndFixDependenciesAsync();
    world->StepSeconds(10);
    EXPECT_FALSE(a.IsInitialized());
    EXPECT_FALSE(check.IsCompleted());
    EXPECT_TRUE(world->log().Lines().empty());
}

TEST_F(SandboxTest, BackupShowsCompleteAndNativeHoldersFillAndPay) {
    Sandbox::Enable(9);
    auto& n = BackupNetwork::Instance();
    std::vector<std::string> got;
    // The load is made from the success callback, so its fill shows that initialization finished
    // first.
    n.Initialize("g", false,
                 {[&] {
                      n.Load("rw", {[&](auto&) { got.push_back("loaded"); }, nullptr});
                  },
                  nullptr});
    ASSERT_TRUE(world->StepUntil([&] { return n.State("rw") == UnitState::Ready; }, 5.0));
    // The first three callbacks are left null; the show must get through to the last one without
    // them.
    n.Show("rw", {nullptr, nullptr, nullptr,
                  [&](auto&, BackupNetwork::ShowCompletionState s) { got.push_back(backup::ToString(s)); }});
    world->Step();
    EXPECT_EQ(got, (std::vector<std::string>{"loaded", "COMPLETED"}));

    auto* holder = world->Create("Menu")->AddComponent<NativeAdHolder>();
    int paid = 0;
    holder->OnAdPaid.Subscribe([&](const AdValue& v) {
        ++paid;
        EXPECT_GT(v.value, 0);
    });
    holder->Fetch();
    ASSERT_TRUE(world->StepUntil([&] { return holder->IsLoaded(); }, 3.0));
    // The payment arrives with the fill because a fetched holder is on screen at once.
    EXPECT_EQ(paid, 1) << "one impression per fill while on screen";
    // Hiding and showing the same ad again is not a new impression, so the count stays at one.
    holder->Hide();
    holder->Show();
    EXPECT_EQ(paid, 1);
}
