/*
 * Checks BannerNetwork's start, its full-screen ads, its banner views and its app-wide events. A
 * test asks for something as the game would, then gives the network's answer itself through calls
 * such as CompleteInit, FillLoad, FailLoad or PlayThrough, and compares the recorded events with a
 * list of strings. Full-screen loads are answered through a callback that hands over the ad
 * object, and later events come from that object. Start has to come before an answer to a load,
 * because the network does not fill loads until it has started.
 */
#include <memory>
#include <string>
#include <vector>

#include "SdkFixture.hpp"

using sdk::BannerNetwork;
using Format = sdk::BannerNetwork::Format;

namespace {
class BannerNetworkTest : public SdkTest {
protected:
    static BannerNetwork& n() { return BannerNetwork::Instance(); }
    void Start() {
        n().Initialize(nullptr);
        ASSERT_TRUE(n().CompleteInit());
    }
    // Loads and fills one ad for `unit` and returns it. Needs Start first, and depends on the
    // callback running inside FillLoad, since it writes to a local variable.
    std::shared_ptr<BannerNetwork::InterstitialAd> LoadInterstitial(const std::string& unit = "inter") {
        std::shared_ptr<BannerNetwork::InterstitialAd> held;
        BannerNetwork::InterstitialAd::Load(unit, {}, [&](auto ad, const auto& error) {
            EXPECT_FALSE(error);
            held = ad;
        });
        EXPECT_TRUE(n().FillLoad(Format::Interstitial, unit, {"SourceX", true}));
        return held;
    }
};

// Every full-screen event of an ad, in order.
std::vector<std::string>& Wire(BannerNetwork::FullScreenAd& ad, std::vector<std::string>& out) {
    // The handlers hold `out` by reference, so the vector has to live for as long as the ad can
    // raise events. Events raised before this call are not recorded.
    ad.OnAdFullScreenContentOpened.Subscribe([&] { out.push_back("opened"); });
    ad.OnAdImpressionRecorded.Subscribe([&] { out.push_back("impression"); });
    ad.OnAdClicked.Subscribe([&] { out.push_back("clicked"); });
    ad.OnAdPaid.Subscribe([&](const sdk::AdValue& v) {
        out.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode);
    });
    ad.OnAdFullScreenContentClosed.Subscribe([&] { out.push_back("closed"); });
    ad.OnAdFullScreenContentFailed.Subscribe(
        [&](const BannerNetwork::AdError& e) { out.push_back("failed " + e.message); });
    return out;
}
}  // namespace

TEST_F(BannerNetworkTest, InitialisationCompletesWithAnAdapterMapOrWithoutAStatus) {
    std::vector<std::string> got;
    auto cb = [&](const std::optional<BannerNetwork::InitializationStatus>& s) {
        if (!s) {
            got.push_back("no status");
            return;
        }
        for (auto& [name, st] : s->getAdapterStatusMap())
            got.push_back(name + " " + sdk::banner::ToString(st.initializationState));
    };
    n().Initialize(cb);
    // Two requests but one completion: "no status" is expected once in the list below.
    n().Initialize(cb);  // one initialisation at a time
    ASSERT_TRUE(n().CompleteInit(std::nullopt));
    // A completion without a status ends the pending start but does not count as initialised, so
    // Initialize can be called again.
    EXPECT_FALSE(n().IsInitialized());
    EXPECT_FALSE(n().CompleteInit()) << "nothing pending";
    n().Initialize(cb);
    BannerNetwork::InitializationStatus st;
    st.adapterStatusMap["A"] = {BannerNetwork::AdapterState::Ready, "", 1};
    st.adapterStatusMap["B"] = {BannerNetwork::AdapterState::NotReady, "", 1};
    // An adapter that is NotReady does not hold the network back: it still counts as initialised.
    ASSERT_TRUE(n().CompleteInit(st));
    EXPECT_TRUE(n().IsInitialized());
    EXPECT_EQ(got, (std::vector<std::string>{"no status", "A Ready", "B NotReady"}));
}

TEST_F(BannerNetworkTest, RecordsOptionsAndRequestConfiguration) {
    n().SetAppPauseOnBackground(true);
    n().SetRaiseAdEventsOnMainThread(true);
    n().SetRequestConfiguration(
        {{"SIMULATOR", "device-1"}, BannerNetwork::TagForChildDirectedTreatment::Unspecified});
    EXPECT_TRUE(n().AppPauseOnBackground());
    EXPECT_TRUE(n().RaisesAdEventsOnMainThread());
    EXPECT_EQ(n().requestConfiguration().testDeviceIds, (std::vector<std::string>{"SIMULATOR", "device-1"}));
    // The journal holds text, so the device ids are joined by a comma and the Unspecified tag
    // appears as "0".
    EXPECT_EQ(n().journal().Count("SetRequestConfiguration", {"SIMULATOR,device-1", "0"}), 1);
}

TEST_F(BannerNetworkTest, FullScreenAdGoesPendingLoadedShowingConsumed) {
    // This callback must not run at all, so it fails the test if it does.
    BannerNetwork::InterstitialAd::Load("inter", {},
                                        [](auto, auto&) { ADD_FAILURE() << "answered before the start"; });
    EXPECT_EQ(n().PendingLoads(Format::Interstitial), 1);
    EXPECT_FALSE(n().FillLoad(Format::Interstitial)) << "loads before the start stay pending";
    // Drops the waiting load. Loads are answered oldest first and LoadInterstitial uses the same
    // unit "inter", so without the reset its fill would go to the failing callback above.
    sdk::ResetAll();

    Start();
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShowAd());
    ASSERT_TRUE(ad->GetResponseInfo());
    EXPECT_EQ(ad->GetResponseInfo()->GetLoadedAdapterResponseInfo()->adSourceName, "SourceX");
    std::vector<std::string> ev;
    Wire(*ad, ev);
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd()) << "a show consumes the ad";
    EXPECT_TRUE(ad->IsShowing());
    EXPECT_EQ(n().Showing(), ad);
    BannerNetwork::PlayOptions play;
    // Both differ from the defaults, which raise no click and pay 10000 USD, as the rewarded test
    // below shows.
    play.click = true;
    play.paid = sdk::AdValue{12345, "EUR"};
    ASSERT_TRUE(n().PlayThrough(play));
    EXPECT_FALSE(n().Showing());
    // The ad object outlives its one show; showing it again is reported as a failure event on the
    // same object.
    ad->Show();
    EXPECT_EQ(ev, (std::vector<std::string>{"opened", "impression", "clicked", "paid 12345 EUR", "closed",
                                            "failed The ad has already been shown"}));
}

TEST_F(BannerNetworkTest, RewardedShowRunsItsRewardCallbackBeforeClosing) {
    Start();
    std::shared_ptr<BannerNetwork::RewardedAd> ad;
    BannerNetwork::RewardedAd::Load("rw", {}, [&](auto a, auto&) { ad = a; });
    n().FillLoad(Format::Rewarded, "rw");
    ASSERT_TRUE(ad);
    std::vector<std::string> ev;
    Wire(*ad, ev);
    // The reward goes to the callback given to Show rather than to an event of the ad, so it is
    // added to `ev` here to check its place between "paid" and "closed".
    ad->Show([&](const BannerNetwork::Reward& r) { ev.push_back("reward " + r.type); });
    n().PlayThrough();
    EXPECT_EQ(ev,
              (std::vector<std::string>{"opened", "impression", "paid 10000 USD", "reward coins", "closed"}));
}

TEST_F(BannerNetworkTest, LoadsAreAnsweredOldestFirstWithAnAdAnErrorOrNothing) {
    Start();
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i)
        BannerNetwork::AppOpenAd::Load(
            "open", {}, [&got, i](auto ad, const std::optional<BannerNetwork::LoadAdError>& e) {
                got.push_back(std::to_string(i) + (ad ? " ad" : "") + (e ? " error " + e->GetMessage() : ""));
            });
    EXPECT_EQ(n().PendingLoads(Format::AppOpen, "open"), 3);
    EXPECT_EQ(n().PendingLoads(Format::Interstitial), 0);
    // Names no unit, so it answers the oldest app-open load, number 0. The next call passes
    // nullopt as the error, which gives load 1 neither an ad nor an error, and the last one fills
    // load 2.
    n().FailLoad(Format::AppOpen);
    n().FailLoad(Format::AppOpen, "open", std::nullopt);
    n().FillLoad(Format::AppOpen, "open", {"S", false});
    EXPECT_EQ(got, (std::vector<std::string>{"0 error No fill", "1", "2 ad"}));
    EXPECT_FALSE(n().FillLoad(Format::AppOpen));
}

TEST_F(BannerNetworkTest, ShowFailsForADestroyedAdAndWhileAnotherShows) {
    Start();
    auto first = LoadInterstitial("a");
    auto second = LoadInterstitial("b");
    auto third = LoadInterstitial("c");
    std::vector<std::string> ev2, ev3;
    Wire(*second, ev2);
    Wire(*third, ev3);
    first->Show();
    second->Show();
    // Destroyed while `first` is still showing, so two reasons to refuse apply to the next show.
    // The expected message proves that the destroyed check wins over the busy one.
    third->Destroy();
    third->Show();
    EXPECT_EQ(ev2, (std::vector<std::string>{"failed Another full screen ad is showing"}));
    EXPECT_EQ(ev3, (std::vector<std::string>{"failed The ad has been destroyed"}));
    EXPECT_TRUE(second->CanShowAd()) << "a refused show consumes nothing";
    std::vector<std::string> ev1;
    // Wired after the ad's show, so ev1 holds just what FailShow raises.
    Wire(*first, ev1);
    ASSERT_TRUE(n().FailShow());
    EXPECT_EQ(ev1, (std::vector<std::string>{"failed Full screen content failed"}));
    EXPECT_FALSE(n().Showing());
}

TEST_F(BannerNetworkTest, BannerViewLoadsJoinsRefreshesAndPaysWhileVisible) {
    Start();
    auto size = BannerNetwork::AdSize::CurrentOrientationAnchoredAdaptive(BannerNetwork::AdSize::FullWidth);
    EXPECT_EQ(size.type, BannerNetwork::AdSize::Type::AnchoredAdaptive);
    auto view = BannerNetwork::BannerView::Create("banner", size, BannerNetwork::AdPosition::Bottom);
    std::vector<std::string> ev;
    view->OnBannerAdLoaded.Subscribe([&] { ev.push_back("loaded"); });
    view->OnBannerAdLoadFailed.Subscribe(
        [&](const BannerNetwork::LoadAdError& e) { ev.push_back("failed " + e.message); });
    view->OnAdPaid.Subscribe([&](const sdk::AdValue& v) { ev.push_back("paid " + std::to_string(v.value)); });

    BannerNetwork::AdRequest request;
    request.extras["collapsible"] = "bottom";
    view->LoadAd(request);
    // Gets no answer of its own: the fill below ends both requests and raises "loaded" once.
    view->LoadAd(request);  // joins
    EXPECT_TRUE(view->IsLoading());
    EXPECT_EQ(view->lastRequest().extras.at("collapsible"), "bottom");
    ASSERT_TRUE(n().FillNextBanner({"BannerSource", true}));
    EXPECT_FALSE(n().FillNextBanner()) << "the joined load was answered once";
    // The view was not told to show; it is visible after loading by itself, unlike a MediationA
    // banner.
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(view->GetResponseInfo()->loadedAdapterResponseInfo->adSourceName, "BannerSource");
    ASSERT_TRUE(n().RefreshBanner(view, {}, {700, "USD"}));
    view->Hide();
    EXPECT_FALSE(view->IsVisible());
    // A refresh of a hidden view still raises "loaded", but its 800 is not paid.
    ASSERT_TRUE(n().RefreshBanner(view, {}, {800, "USD"}));
    view->LoadAd(request);
    ASSERT_TRUE(n().FailBanner(view));
    EXPECT_TRUE(view->IsLoaded()) << "a failed load leaves the last banner";
    // In order: the first fill, the visible refresh with its payment, the hidden refresh without
    // one, and the failed load. The first fill pays nothing.
    EXPECT_EQ(ev, (std::vector<std::string>{"loaded", "loaded", "paid 700", "loaded", "failed No fill"}));

    // Destroying the view also takes it off the network's list, so it can no longer be filled.
    view->Destroy();
    EXPECT_TRUE(n().BannerViews().empty());
    EXPECT_FALSE(n().FillBanner(view));
    // The journal counts calls, not answers: the first load, the one that joined it and the one
    // that failed.
    EXPECT_EQ(n().journal().Count("BannerView.LoadAd"), 3);
}

TEST_F(BannerNetworkTest, BannerLoadBeforeTheStartWaits) {
    auto view = BannerNetwork::BannerView::Create("b", BannerNetwork::AdSize::Banner(),
                                                  BannerNetwork::AdPosition::Bottom);
    view->LoadAd({});
    // The refused fill leaves the request waiting, so after Start the same request is filled
    // without a second LoadAd.
    EXPECT_FALSE(n().FillBanner(view));
    Start();
    EXPECT_TRUE(n().FillBanner(view));
}

TEST_F(BannerNetworkTest, AppStateNotifierAndInspector) {
    std::vector<std::string> got;
    int token = n().AppStateChanged.Subscribe(
        [&](BannerNetwork::AppState s) { got.push_back(sdk::banner::ToString(s)); });
    EXPECT_EQ(n().AppStateChanged.SubscriberCount(), 1);
    n().RaiseAppStateChanged(BannerNetwork::AppState::Background);
    n().RaiseAppStateChanged(BannerNetwork::AppState::Foreground);
    n().AppStateChanged.Unsubscribe(token);
    // Raised after the unsubscribe, so it must not appear in `got`.
    n().RaiseAppStateChanged(BannerNetwork::AppState::Background);
    EXPECT_EQ(got, (std::vector<std::string>{"Background", "Foreground"}));

    n().OpenAdInspector([&](const std::optional<BannerNetwork::AdInspectorError>& e) {
        got.push_back(e ? "inspector " + e->message : "inspector ok");
    });
    n().OpenAdInspector([&](const std::optional<BannerNetwork::AdInspectorError>& e) {
        got.push_back(e ? "inspector " + e->message : "inspector ok");
    });
    // One answer serves one open request. Two are waiting, so the third answer finds none and
    // returns false.
    EXPECT_TRUE(n().AnswerInspector());
    BannerNetwork::AdInspectorError error;
    error.message = "busy";
    EXPECT_TRUE(n().AnswerInspector(error));
    EXPECT_FALSE(n().AnswerInspector());
    EXPECT_EQ(got.back(), "inspector busy");
    // Entries 0 and 1 are the app states from above, so the inspector's answers begin at index 2.
    EXPECT_EQ(got[2], "inspector ok");
}
