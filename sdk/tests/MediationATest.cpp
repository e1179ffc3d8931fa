/*
 * Checks MediationA's interstitial, rewarded and banner ads, along with its start and its journal.
 * The MediationATest cases run once for each full-screen format: the free functions below pick the
 * interstitial or rewarded call from a flag, and a Recorder writes the format's events as text.
 * Tests play the game's part with loads and shows and the network's part with fills, failures and
 * play-throughs. Ad units are tracked by their id, so asking for the state after each step shows
 * how a unit moves from Empty through Loading, Ready and Showing back to Empty. The tests at the
 * end start the SDK themselves.
 */
#include <string>
#include <vector>

#include "SdkFixture.hpp"
#include "engine/Time.hpp"

using sdk::MediationA;
using sdk::UnitState;

namespace {

// Records every full-screen event of one format as "event unit [detail]".
struct Recorder {
    std::vector<std::string> events;
    // Filled by the loaded and revenue events alone, so after one full cycle entry 0 comes from
    // the load and entry 1 from the payment.
    std::vector<MediationA::AdInfo> infos;

    // The handlers keep a pointer to this recorder, so it must stay in place while events can
    // still be raised.
    void Attach(MediationA::FullScreenEvents& ev) {
        ev.OnAdLoaded.Subscribe([this](const std::string& u, const MediationA::AdInfo& i) {
            events.push_back("loaded " + u);
            infos.push_back(i);
        });
        ev.OnAdLoadFailed.Subscribe([this](const std::string& u, const MediationA::ErrorInfo& e) {
            events.push_back("load failed " + u + " " + std::to_string(e.code));
        });
        ev.OnAdDisplayed.Subscribe(
            [this](const std::string& u, const MediationA::AdInfo&) { events.push_back("displayed " + u); });
        ev.OnAdDisplayFailed.Subscribe(
            [this](const std::string& u, const MediationA::ErrorInfo& e, const MediationA::AdInfo&) {
                events.push_back("display failed " + u + " " + std::to_string(e.code));
            });
        ev.OnAdClicked.Subscribe(
            [this](const std::string& u, const MediationA::AdInfo&) { events.push_back("clicked " + u); });
        ev.OnAdHidden.Subscribe(
            [this](const std::string& u, const MediationA::AdInfo&) { events.push_back("hidden " + u); });
        ev.OnAdRevenuePaid.Subscribe([this](const std::string& u, const MediationA::AdInfo& i) {
            events.push_back("revenue " + u);
            infos.push_back(i);
        });
    }
};

struct Format {
    const char* name;
    bool rewarded;
};
// GoogleTest finds this by its name and argument type and uses it to print the parameter in its
// messages.
void PrintTo(const Format& f, std::ostream* os) {
    *os << f.name;
}

// The first of a group of wrappers that let one test body serve both formats. They share the unit
// ids: the same id can be used for either format.
void Load(bool rewarded, const std::string& unit) {
    auto& a = MediationA::Instance();
    rewarded ? a.LoadRewardedAd(unit) : a.LoadInterstitial(unit);
}
void Show(bool rewarded, const std::string& unit, const std::string& placement = {}) {
    auto& a = MediationA::Instance();
    rewarded ? a.ShowRewardedAd(unit, placement) : a.ShowInterstitial(unit, placement);
}
bool Fill(bool rewarded, const std::string& unit, MediationA::Fill f = {}) {
    auto& a = MediationA::Instance();
    return rewarded ? a.FillRewarded(unit, f) : a.FillInterstitial(unit, f);
}
bool Fail(bool rewarded, const std::string& unit) {
    auto& a = MediationA::Instance();
    return rewarded ? a.FailRewarded(unit) : a.FailInterstitial(unit);
}
// By default the play-through raises no click; pass PlayOptions to ask for one.
bool Play(bool rewarded, const std::string& unit, MediationA::PlayOptions o = {}) {
    auto& a = MediationA::Instance();
    return rewarded ? a.PlayThroughRewarded(unit, o) : a.PlayThroughInterstitial(unit, o);
}
UnitState State(bool rewarded, const std::string& unit) {
    auto& a = MediationA::Instance();
    return rewarded ? a.RewardedState(unit) : a.InterstitialState(unit);
}
bool Ready(bool rewarded, const std::string& unit) {
    auto& a = MediationA::Instance();
    return rewarded ? a.IsRewardedAdReady(unit) : a.IsInterstitialReady(unit);
}

// Starts the SDK before each test, because a load is not filled until the start is complete, and
// records the events of the format under test.
class MediationATest : public SdkTest, public ::testing::WithParamInterface<Format> {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        a().Initialize();
        ASSERT_TRUE(a().CompleteInit());
        // Seen as FullScreenEvents, the rewarded events lack OnAdReceivedReward. The recorder
        // therefore logs no reward, and the expected lists are the same for both formats.
        rec.Attach(GetParam().rewarded ? static_cast<MediationA::FullScreenEvents&>(a().Rewarded)
                                       : a().Interstitial);
    }
    static MediationA& a() { return MediationA::Instance(); }
    bool rw() const { return GetParam().rewarded; }
    Recorder rec;
};

}  // namespace

TEST_P(MediationATest, UnitGoesEmptyLoadingReadyShowingEmpty) {
    const std::string unit = "unit-1";
    EXPECT_EQ(State(rw(), unit), UnitState::Empty);
    Load(rw(), unit);
    EXPECT_EQ(State(rw(), unit), UnitState::Loading);
    EXPECT_FALSE(Ready(rw(), unit));
    // The values are the revenue and the network name; they are expected again in the recorded
    // infos below.
    ASSERT_TRUE(Fill(rw(), unit, {0.0125, "NetX", ""}));
    EXPECT_EQ(State(rw(), unit), UnitState::Ready);
    EXPECT_TRUE(Ready(rw(), unit));
    Show(rw(), unit, "menu");
    EXPECT_EQ(State(rw(), unit), UnitState::Showing);
    EXPECT_FALSE(Ready(rw(), unit)) << "a show consumes the ad";
    ASSERT_TRUE(Play(rw(), unit));
    EXPECT_EQ(State(rw(), unit), UnitState::Empty);

    std::vector<std::string> expected = {"loaded unit-1", "displayed unit-1", "revenue unit-1",
                                         "hidden unit-1"};
    EXPECT_EQ(rec.events, expected);
    // The fill's data reaches the subscribers, the show's placement is added.
    ASSERT_EQ(rec.infos.size(), 2u);
    EXPECT_EQ(rec.infos[0].adUnitIdentifier, unit);
    EXPECT_EQ(rec.infos[0].networkName, "NetX");
    EXPECT_DOUBLE_EQ(rec.infos[0].revenue, 0.0125);
    EXPECT_EQ(rec.infos[0].adFormat, rw() ? "REWARDED" : "INTERSTITIAL");
    // The payment repeats the revenue of the fill, while its placement comes from the later Show
    // call.
    EXPECT_DOUBLE_EQ(rec.infos[1].revenue, 0.0125);
    EXPECT_EQ(rec.infos[1].placement, "menu");
}

TEST_P(MediationATest, ShowWhenNotReadyRaisesTheDisplayFailure) {
    // Nothing has been loaded yet, the first of three ways not to be ready; the others are a load
    // under way and an ad already used by a show.
    Show(rw(), "u");
    Load(rw(), "u");
    Show(rw(), "u");  // still loading
    EXPECT_EQ(rec.events, (std::vector<std::string>{"display failed u -24", "display failed u -24"}));
    Fill(rw(), "u");
    Show(rw(), "u");
    // The same unit is showing, and the answer is -24, not ready. A different unit gets -23 while
    // an ad shows, as the next test checks.
    Show(rw(), "u");  // the first show consumed it
    EXPECT_EQ(rec.events.back(), "display failed u -24");
    EXPECT_FALSE(Play(rw(), "other")) << "nothing shows on another unit";
}

// Like the other networks, one full-screen ad at a time, whichever format it is.
TEST_F(SdkTest, MediationARefusesASecondFullScreenShowAndKeepsThatAdReady) {
    auto& a = MediationA::Instance();
    std::vector<std::string> failures;
    a.Interstitial.OnAdDisplayFailed.Subscribe(
        [&](auto& id, auto& e, auto&) { failures.push_back(id + " " + std::to_string(e.code)); });
    a.Rewarded.OnAdDisplayFailed.Subscribe(
        [&](auto& id, auto& e, auto&) { failures.push_back(id + " " + std::to_string(e.code)); });
    a.Initialize();
    a.CompleteInit();
    // Three ads are made ready, two interstitials and one rewarded, so that the refusals below
    // cannot come from a missing ad.
    for (const char* id : {"i1", "i2"}) {
        a.LoadInterstitial(id);
        a.FillInterstitial(id);
    }
    a.LoadRewardedAd("r");
    a.FillRewarded("r");
    a.ShowInterstitial("i1");
    // Refused with -23 because i1 is showing; the rewarded ad after it is refused for the same
    // reason, although its format differs.
    a.ShowInterstitial("i2");
    a.ShowRewardedAd("r");
    EXPECT_EQ(failures, (std::vector<std::string>{"i2 -23", "r -23"}));
    EXPECT_TRUE(a.IsInterstitialReady("i2"));
    EXPECT_TRUE(a.IsRewardedAdReady("r"));
    ASSERT_TRUE(a.PlayThroughInterstitial("i1"));
    // The end of i1 makes room, and the ad refused earlier shows without a new load.
    a.ShowRewardedAd("r");
    EXPECT_EQ(a.RewardedState("r"), UnitState::Showing);
    EXPECT_EQ(failures.size(), 2u);
}

TEST_P(MediationATest, LoadWhileLoadingJoinsAndWhileReadyKeepsTheOldAdUntilTheResult) {
    Load(rw(), "u");
    // Joins the load under way: one fill follows, one "loaded u" is raised, and a second fill
    // finds nothing to answer.
    Load(rw(), "u");
    ASSERT_TRUE(Fill(rw(), "u", {0.01, "A", ""}));
    EXPECT_FALSE(Fill(rw(), "u")) << "one answer served both loads";
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded u"}));

    // A load on a Ready unit is a reload: the ad worth 0.01 stays until the fill worth 0.02 takes
    // its place.
    Load(rw(), "u");
    EXPECT_TRUE(Ready(rw(), "u")) << "the old ad stays showable during the reload";
    ASSERT_TRUE(Fill(rw(), "u", {0.02, "B", ""}));
    Show(rw(), "u");
    Play(rw(), "u");
    // The last info comes from the payment of the play-through, so it shows which of the two ads
    // was played.
    EXPECT_DOUBLE_EQ(rec.infos.back().revenue, 0.02) << "the fill replaced the old ad";

    Load(rw(), "u");
    Fill(rw(), "u");
    // Starts a reload on a Ready unit again, this time to let it fail.
    Load(rw(), "u");
    ASSERT_TRUE(Fail(rw(), "u"));
    EXPECT_FALSE(Ready(rw(), "u")) << "a failed reload ends the old ad too";
    EXPECT_EQ(rec.events.back(), "load failed u 204");
    EXPECT_FALSE(Fail(rw(), "u")) << "no load pending";
}

TEST_P(MediationATest, HiddenHandlerCanLoadTheNextAdAtOnce) {
    auto& ev = rw() ? static_cast<MediationA::FullScreenEvents&>(a().Rewarded) : a().Interstitial;
    // The unit must already be Empty when the hidden event is raised. If it were emptied
    // afterwards, the load started in this handler would be lost and the state below would be
    // Empty instead of Loading.
    ev.OnAdHidden.Subscribe([this](const std::string& u, const MediationA::AdInfo&) { Load(rw(), u); });
    Load(rw(), "u");
    Fill(rw(), "u");
    Show(rw(), "u");
    Play(rw(), "u");
    EXPECT_EQ(State(rw(), "u"), UnitState::Loading);
    EXPECT_TRUE(Fill(rw(), "u"));
}

TEST_P(MediationATest, FailedShowEmptiesTheUnit) {
    Load(rw(), "u");
    Fill(rw(), "u");
    Show(rw(), "u");
    // The show had begun, so this failure carries -1, unlike the refusals with -24 and -23. The ad
    // is used up all the same.
    ASSERT_TRUE(rw() ? a().FailShowRewarded("u") : a().FailShowInterstitial("u"));
    EXPECT_EQ(State(rw(), "u"), UnitState::Empty);
    EXPECT_EQ(rec.events.back(), "display failed u -1");
}

// The third argument names the runs after the format, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Formats, MediationATest,
                         ::testing::Values(Format{"Interstitial", false}, Format{"Rewarded", true}),
                         [](const auto& p) { return std::string(p.param.name); });

using MediationAStartTest = SdkTest;

TEST_F(MediationAStartTest, LoadBeforeTheStartStaysPendingUntilTheSdkHasStarted) {
    auto& a = MediationA::Instance();
    int started = 0;
    a.OnSdkInitialized.Subscribe([&](const MediationA::SdkConfiguration& c) {
        ++started;
        EXPECT_TRUE(c.isSuccessfullyInitialized);
    });
    EXPECT_FALSE(a.CompleteInit()) << "nothing asked the SDK to start";
    // The unit counts as Loading although the SDK has not been asked to start, and the fill is
    // refused without dropping the load.
    a.LoadInterstitial("u");
    EXPECT_EQ(a.InterstitialState("u"), UnitState::Loading);
    EXPECT_FALSE(a.FillInterstitial("u"));
    a.Initialize();
    a.Initialize();
    // Asking for the start is not enough; fills are refused until CompleteInit has reported it.
    EXPECT_FALSE(a.FillInterstitial("u"));
    EXPECT_TRUE(a.CompleteInit());
    EXPECT_FALSE(a.CompleteInit()) << "the start is reported once";
    EXPECT_EQ(started, 1);
    // Answers the load made before the start; no second LoadInterstitial was needed.
    EXPECT_TRUE(a.FillInterstitial("u"));
    // The journal keeps both calls, although the start was reported once.
    EXPECT_EQ(a.journal().Count("Initialize"), 2);
}

// The order in which the simulator raises them; events delivered from other threads may reach
// their handlers in any order, so this one raises everything here.
TEST_F(MediationAStartTest, RewardedPlayThroughGrantsTheRewardBetweenRevenueAndHidden) {
    sdk::Dispatch::SetOffMainThreadEvents(false);
    auto& a = MediationA::Instance();
    a.Initialize();
    a.CompleteInit();
    std::vector<std::string> order;
    a.Rewarded.OnAdRevenuePaid.Subscribe([&](auto&, auto&) { order.push_back("revenue"); });
    a.Rewarded.OnAdReceivedReward.Subscribe(
        [&](const std::string&, const MediationA::Reward& r, const MediationA::AdInfo&) {
            order.push_back("reward " + std::to_string(r.amount) + " " + r.label);
        });
    a.Rewarded.OnAdHidden.Subscribe([&](auto&, auto&) { order.push_back("hidden"); });
    a.Rewarded.OnAdClicked.Subscribe([&](auto&, auto&) { order.push_back("clicked"); });
    // The first round grants the reward and the second does not, so the expected list has four
    // entries for the first and three for the second.
    for (bool reward : {true, false}) {
        a.LoadRewardedAd("r");
        a.FillRewarded("r");
        a.ShowRewardedAd("r");
        // The options are the click, whether to grant the reward, and the reward itself, which is
        // logged as "reward 5 gems".
        a.PlayThroughRewarded("r", {true, reward, {"gems", 5}});
    }
    EXPECT_EQ(order, (std::vector<std::string>{"clicked", "revenue", "reward 5 gems", "hidden", "clicked",
                                               "revenue", "hidden"}));
}

TEST_F(MediationAStartTest, JournalKeepsTheCallsInOrderWithTheirTime) {
    auto& a = MediationA::Instance();
    a.Initialize();
    // One second is 60 frames here, which is where the frame number of the next entry comes from.
    world->StepSeconds(1.0);
    a.LoadInterstitial("i");
    a.ShowInterstitial("i", "place", "data");
    a.ShowMediationDebugger();
    auto entries = a.journal().Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(a.journal().Calls(), (std::vector<std::string>{"Initialize", "LoadInterstitial",
                                                             "ShowInterstitial", "ShowMediationDebugger"}));
    EXPECT_EQ(entries[0].time, 0.0);
    // The time is built up from many small steps, hence the tolerance; the first call, made before
    // any step, is compared exactly.
    EXPECT_NEAR(entries[1].time, 1.0, 1e-6);
    EXPECT_EQ(entries[1].frame, 60);
    EXPECT_EQ(entries[2].args, (std::vector<std::string>{"i", "place", "data"}));
    EXPECT_EQ(a.DebuggerShown(), 1);
}

TEST_F(MediationAStartTest, BannerIsCreatedOnceAndRaisesLoadsRefreshesAndRevenueWhileShown) {
    auto& a = MediationA::Instance();
    a.Initialize();
    a.CompleteInit();
    // A banner has to be created before it can be filled, unlike a full-screen unit, which a load
    // call is enough to set up.
    EXPECT_FALSE(a.FillBanner("b")) << "no banner created";
    int loads = 0;
    std::vector<double> revenue;
    a.Banner.OnAdLoaded.Subscribe([&](auto&, auto&) { ++loads; });
    a.Banner.OnAdRevenuePaid.Subscribe(
        [&](auto&, const MediationA::AdInfo& i) { revenue.push_back(i.revenue); });

    a.CreateBanner("b", MediationA::BannerPosition::BottomCenter);
    // A second create for the same id is ignored and does not move the banner to TopLeft.
    a.CreateBanner("b", MediationA::BannerPosition::TopLeft);
    a.SetBannerExtraParameter("b", "adaptive_banner", "true");
    a.SetBannerBackgroundColor("b", {1, 1, 1, 1});
    auto state = a.BannerStatus("b");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->position, MediationA::BannerPosition::BottomCenter) << "the first create holds";
    EXPECT_EQ(state->extras.at("adaptive_banner"), "true");
    EXPECT_EQ(*state->backgroundColor, (MediationA::Color{1, 1, 1, 1}));
    // A new banner starts hidden, so the fill and refresh that follow bring loads but no revenue.
    EXPECT_FALSE(state->visible);

    EXPECT_TRUE(a.FillBanner("b", {0.001, "N", ""}));
    EXPECT_TRUE(a.RefreshBanner("b", {0.002, "N", ""}));
    EXPECT_TRUE(revenue.empty()) << "a hidden banner earns nothing";
    a.ShowBanner("b");
    EXPECT_TRUE(a.BannerStatus("b")->visible);
    // The one refresh while the banner is shown, and so the one that pays.
    EXPECT_TRUE(a.RefreshBanner("b", {0.003, "N", ""}));
    a.HideBanner("b");
    EXPECT_FALSE(a.BannerStatus("b")->visible);
    // One fill and two refreshes; being hidden does not stop the loaded event.
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(revenue, (std::vector<double>{0.003}));
    EXPECT_EQ(a.BannerStatus("b")->loads, 3);
}
