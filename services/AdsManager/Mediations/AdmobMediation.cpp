/*
 * Runs one ad network's SDK for app-open ads, a self-refreshing collapsible banner and the backup
 * interstitial and rewarded ads. LoadAdsSettings has to come first, because Initialize reads the
 * test device id and the loads read the unit ids; the SDK's answer then reaches OnInitialized,
 * which starts the first loads. A load callback stores its ad and subscribes to its events, and
 * closing or failing to show a full-screen ad loads the next one. The two backup kinds share one
 * template path, parameterised by BackupOf. The no-ads state is read from AdsManager when it is
 * needed; it stops the banner and app-open ads here but not the rewarded load.
 */
#include "services/AdsManager/Mediations/AdmobMediation.hpp"

#include <fmt/format.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "sdk/Attribution.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/AdsManager/Mediations/RevenueReport.hpp"

namespace TORVEXA {

namespace {

using Network = sdk::BannerNetwork;

Network& Sdk() {
    return Network::Instance();
}

// The ad source of the loaded adapter; empty when the ad or its response is gone.
std::string AdSourceName(const std::optional<Network::ResponseInfo>& info) {
    if (!info) return {};
    auto adapter = info->GetLoadedAdapterResponseInfo();
    return adapter ? adapter->adSourceName : std::string();
}

// One paid event: attribution's revenue record with the ad source, the log line `track` with
// the revenue and that network, and the manager's event.
void ReportPaid(const char* track, const sdk::AdValue& value,
                const std::optional<Network::ResponseInfo>& info) {
    // The SDK's amount is in micro-units, so a value of 2500 is reported as 0.0025 in
    // value.currencyCode.
    const double revenue = MicrosToRevenue(value.value);
    sdk::Attribution::AdRevenue record("admob_sdk");
    record.SetRevenue(revenue, value.currencyCode);
    record.adRevenueNetwork = AdSourceName(info);
    sdk::Attribution::Instance().TrackAdRevenue(record);
    // The format text is only known at run time, hence fmt::runtime: the compiler does not check
    // the placeholders. A track text may use {0} for the revenue and {1} for the ad source; a
    // higher index makes fmt throw.
    engine::Log::Info(fmt::format(fmt::runtime(track), record.revenue, record.adRevenueNetwork));
    SendRevenueEvent(revenue, value.currencyCode);
}

// Accepts a null ad, so callers can pass the result of a weak pointer's lock() directly; the
// report then goes out with an empty network name.
template <class Ad>
std::optional<Network::ResponseInfo> ResponseOf(const std::shared_ptr<Ad>& ad) {
    return ad ? ad->GetResponseInfo() : std::nullopt;
}

// Log texts for one kind of backup ad. The tables below fill it by position and all fields have
// the same type, so a field inserted here shifts the texts without a compile error. Texts ending
// in " : " get a message appended, while paid and track are format strings with two arguments.
struct BackupTexts {
    const char* loader;
    const char* loading;
    const char* loadFailed;
    const char* loaded;
    const char* impression;
    const char* clicked;
    const char* opened;
    const char* closed;
    const char* showFailed;
    const char* paid;
    const char* track;
};

constexpr BackupTexts kInterstitialTexts{
    "LoadInterstitialAd",
    "Loading the interstitial ad.",
    "interstitial ad failed to load an ad with error : ",
    "Interstitial ad loaded with response : ",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
    "Interstitial ad paid {0} {1}.",
    "Track Interstitial Ad Revenue: {0} - {1}",
};

constexpr BackupTexts kRewardedTexts{
    "LoadRewardedAd",
    "Loading the rewarded ad.",
    "Rewarded ad failed to load an ad with error : ",
    "Rewarded ad loaded with response : ",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : ",
    "Rewarded ad paid {0} {1}.",
    "Track Rewarded Ad Revenue: {0} - {1}",
};

}  // namespace

// What differs between the backup interstitial and the backup rewarded ad.
template <class Ad>
struct AdmobMediation::Backup {
    // The members are references into the adapter, so resetting or assigning held changes
    // interstitialAd or rewardedAd itself. A Backup is meant as a short-lived local and must not
    // outlast the adapter.
    std::shared_ptr<Ad>& held;
    const std::string& unit;
    FullScreenUnit& core;
    const BackupTexts& texts;
};

template <>
AdmobMediation::Backup<Network::InterstitialAd> AdmobMediation::BackupOf() {
    return {interstitialAd, interstitialAdUnitId, interstitialUnit_, kInterstitialTexts};
}

template <>
AdmobMediation::Backup<Network::RewardedAd> AdmobMediation::BackupOf() {
    return {rewardedAd, rewardedAdUnitId, rewardedUnit_, kRewardedTexts};
}

// Each unit is given its own attempt counter and the loader for its kind. The loaders capture
// this, so a copied or moved adapter would have units that still load into the old object.
AdmobMediation::AdmobMediation()
    : interstitialUnit_(*this, AdKind::Interstitial, "admob", "LoadInterstitialAd", retryInterstitialAttempt,
                        [this] { LoadInterstitialAd(); }),
      rewardedUnit_(*this, AdKind::Rewarded, "admob", "LoadRewardedAd", retryRewardedAttempt,
                    [this] { LoadRewardedAd(); }) {}

AdmobMediation::~AdmobMediation() = default;

// A missing manager counts as ads removed. A false result therefore also tells the caller that
// AdsManager::Instance() is not null.
bool AdmobMediation::AdsRemoved() const {
    AdsManager* manager = AdsManager::Instance();
    return !manager || manager->isNoAds;
}

void AdmobMediation::LoadAdsSettings() {
    admobSettings = AdmobSettings::LoadInstance();
    if (!admobSettings) return;  // the load error is logged; every kind stays off
    bannerAdUnitId = admobSettings->androidBannerAdUnitID;
    appOpenAdUnitId = admobSettings->androidAppOpenAdUnitID;
    interstitialAdUnitId = admobSettings->androidInterstitialAdUnitID;
    rewardedAdUnitId = admobSettings->androidRewardedAdUnitID;
    testDeviceId = admobSettings->testDeviceId;
}

// ---- start ----

void AdmobMediation::Start() {
    // Showing an app-open ad on return to the foreground hangs on this subscription alone;
    // OnDestroy takes it off again.
    subscriptions_.Attach(Sdk().AppStateChanged, BindLive(this, &AdmobMediation::OnAppStateChanged));
}

void AdmobMediation::OnDestroy() {
    subscriptions_.DetachAll();
}

void AdmobMediation::Initialize() {
    // isInitialized turns true only in OnInitialized, once a status has arrived, so a call after a
    // failed start goes through the whole setup again.
    if (isInitialized) return;
    engine::Log::Info("AdmobMediation: initializing the SDK.");
    Sdk().SetAppPauseOnBackground(true);
    // The ad handlers below change members and start coroutines without any locking, so they
    // depend on being raised on the main thread.
    Sdk().SetRaiseAdEventsOnMainThread(true);
    Network::RequestConfiguration configuration;
    configuration.testDeviceIds.push_back("SIMULATOR");
    if (!testDeviceId.empty()) configuration.testDeviceIds.push_back(testDeviceId);
    configuration.tagForChildDirectedTreatment = Network::TagForChildDirectedTreatment::Unspecified;
    // The configuration goes in before Initialize because the first ad requests start from its
    // callback; set later, those requests could miss the test device ids.
    Sdk().SetRequestConfiguration(configuration);
    Sdk().Initialize(BindLive(this, &AdmobMediation::OnInitialized));
}

void AdmobMediation::OnInitialized(const std::optional<Network::InitializationStatus>& status) {
    // Without a status no load starts at all, not even the rewarded one.
    if (!status) {
        engine::Log::Error("AdmobMediation: the SDK's initialization failed.");
        return;
    }
    for (const auto& [name, adapter] : status->getAdapterStatusMap())
        engine::Log::Info(
            fmt::format("Adapter {0} is {1}", name, sdk::banner::ToString(adapter.initializationState)));
    engine::Log::Info("AdmobMediation: SDK initialization complete.");
    isInitialized = true;
    InititializeAllAds();
}

// isLoadAdmobAds lets the app-open, banner and interstitial loads start here only once, while the
// rewarded ad is loaded on every call. If ads are removed at the first call, only the rewarded ad
// loads and the flag stays false, so a later call with ads restored still starts the other three.
void AdmobMediation::InititializeAllAds() {
    if (!AdsRemoved() && !isLoadAdmobAds) {
        LoadAppOpenAd();
        CreateBannerView();
        LoadInterstitialAd();
        isLoadAdmobAds = true;
    }
    LoadRewardedAd();
}

// ---- app-open ----

void AdmobMediation::LoadAppOpenAd() {
    if (appOpenAdUnitId.empty()) return;
    // The held ad is dropped before the request goes out, so no app-open ad is available until the
    // callback delivers a new one. A failed load is not repeated from the callback; the next
    // ShowAppOpenAd that finds no ad asks again.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    engine::Log::Info("Loading the app open ad.");
    Network::AppOpenAd::Load(appOpenAdUnitId, {}, BindLive(this, &AdmobMediation::OnAppOpenLoaded));
}

void AdmobMediation::OnAppOpenLoaded(std::shared_ptr<Network::AppOpenAd> ad,
                                     const std::optional<Network::LoadAdError>& error) {
    if (error) {
        engine::Log::Info("App open ad failed to load with error: " + error->GetMessage());
        return;
    }
    if (!ad) {
        engine::Log::Info("App open ad failed to load.");
        return;
    }
    engine::Log::Info("App Open ad loaded. Please background the app and return.");
    appOpenAd = ad;
    // The lifetime counts from the moment of loading. IsAppOpenAdAvailable compares with a strict
    // less-than, so the ad is already refused at the exact expiry tick.
    appOpenExpireTime = engine::Clock::Current().Now().AddTicks(APPOPEN_TIMEOUT.ticks);
    ad->OnAdFullScreenContentOpened.Subscribe(
        [] { engine::Log::Info("AppOpen OnAdFullScreenContentOpened"); });
    ad->OnAdImpressionRecorded.Subscribe([] { engine::Log::Info("AppOpen OnAdImpressionRecorded"); });
    ad->OnAdClicked.Subscribe([] { engine::Log::Info("AppOpen OnAdClicked"); });
    ad->OnAdFullScreenContentClosed.Subscribe(BindLive(this, &AdmobMediation::LoadAppOpenAd));
    // The failure event carries an error that LoadAppOpenAd does not take, so a small lambda drops
    // it and reloads.
    ad->OnAdFullScreenContentFailed.Subscribe(
        [reload = BindLive(this, &AdmobMediation::LoadAppOpenAd)](const Network::AdError&) { reload(); });
    // The handler is stored inside the ad, so capturing the ad's shared_ptr would make it keep
    // itself alive. It looks up the held ad through the adapter instead, and the ad source is
    // empty if either is gone by then.
    ad->OnAdPaid.Subscribe([self = engine::Ref<AdmobMediation>(this)](const sdk::AdValue& value) {
        AdmobMediation* s = self.Get();
        ReportPaid("Track App Open Ad Revenue: {0} - {1}", value,
                   s ? ResponseOf(s->appOpenAd) : std::nullopt);
    });
}

bool AdmobMediation::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() &&
           engine::Clock::Current().Now().ticks < appOpenExpireTime.ticks;
}

void AdmobMediation::OnAppStateChanged(Network::AppState state) {
    engine::Log::Info(std::string("App State is ") + sdk::banner::ToString(state));
    if (state == Network::AppState::Foreground) ShowAppOpenAd(false);
}

void AdmobMediation::ShowAppOpenAd(bool ignoreAdDuration) {
    if (AdsRemoved() || appOpenAdUnitId.empty()) return;
    // Cannot be null here, since AdsRemoved() has already returned for a missing manager.
    AdsManager* manager = AdsManager::Instance();
    // With AdDuration 30 and the last full-screen ad at 100, a call at 120 returns (20 < 30) and
    // one at 130 goes on. Passing ignoreAdDuration skips this test but not the no-ads test above.
    if (!ignoreAdDuration && engine::Time::time - manager->LastTimeShowFullScreenAd < manager->AdDuration)
        return;
    if (IsAppOpenAdAvailable()) {
        // The pacing clock stays: an app-open ad does not hold back the next interstitial.
        engine::Log::Info("Show AppOpen Ad");
        appOpenAd->Show();
        return;
    }
    engine::Log::Error("AppOpen ad is not ready yet.");
    // Covers both a missing and an expired ad. The new ad is only stored when it arrives; it is
    // not shown until a later call.
    LoadAppOpenAd();
}

// ---- collapsible banner ----

void AdmobMediation::CreateBannerView() {
    // Builds the next banner in bannerView while currentBannerView, the one on screen, stays
    // untouched until OnBannerLoaded swaps them. The pending refresh is cancelled first, so it
    // cannot ask for another view on top of this one.
    if (AdsRemoved() || bannerAdUnitId.empty()) return;
    StopCoroutineRefreshBannerAd();
    if (isLoadingBannerAd) return;  // one load at a time
    isLoadingBannerAd = true;
    bannerView = Network::BannerView::Create(
        bannerAdUnitId, Network::AdSize::CurrentOrientationAnchoredAdaptive(Network::AdSize::FullWidth),
        Network::AdPosition::Bottom);
    // The view owns this handler, so a strong pointer in it would be a cycle and the view would
    // never be freed. With the weak one, a load event for a view already released is ignored.
    std::weak_ptr<Network::BannerView> weakView = bannerView;
    engine::Ref<AdmobMediation> self(this);
    bannerView->OnBannerAdLoaded.Subscribe([self, weakView] {
        AdmobMediation* s = self.Get();
        auto view = weakView.lock();
        if (s && view) s->OnBannerLoaded(view);
    });
    bannerView->OnBannerAdLoadFailed.Subscribe(BindLive(this, &AdmobMediation::OnBannerLoadFailed));
    bannerView->OnAdFullScreenContentOpened.Subscribe(
        [] { engine::Log::Info("Banner OnAdFullScreenContentOpened"); });
    bannerView->OnAdFullScreenContentClosed.Subscribe(
        [] { engine::Log::Info("Banner OnAdFullScreenContentClosed"); });
    bannerView->OnAdPaid.Subscribe([self](const sdk::AdValue& value) {
        AdmobMediation* s = self.Get();
        ReportPaid("Track Banner Ad Revenue: {0} - {1}", value,
                   s && s->currentBannerView ? s->currentBannerView->GetResponseInfo() : std::nullopt);
    });
    LoadBannerAd();
}

void AdmobMediation::LoadBannerAd() {
    if (!bannerView) return;
    engine::Log::Info("Loading the banner ad.");
    Network::AdRequest request;
    // Asks the network for a collapsible banner that expands from the bottom edge, matching the
    // Bottom position the view was created with.
    request.extras["collapsible"] = "bottom";
    bannerView->LoadAd(request);
}

void AdmobMediation::OnBannerLoaded(const std::shared_ptr<Network::BannerView>& view) {
    engine::Log::Info("Banner was loaded.");
    if (AdsRemoved()) {
        // Ads were removed while it loaded: it must not reach the screen.
        view->Destroy();
        if (bannerView == view) bannerView.reset();
        isLoadingBannerAd = false;
        return;
    }
    // The old banner goes only now that its replacement has loaded, which leaves no gap on screen.
    // The second test matters when the same view reports another load: without it the view would
    // be destroyed while in use.
    if (currentBannerView && currentBannerView != view) {
        currentBannerView->Hide();
        currentBannerView->Destroy();
    }
    currentBannerView = view;
    // Has to be set before the choice below, because HideBannerAd does nothing while this flag is
    // false. Likewise the refresh routine must already be stored for StopCoroutineRefreshBannerAd
    // to cancel it.
    isShowingBannerAd_ = true;
    refreshBannerRoutine_ = StartCoroutine(RefreshBannerAd());
    AdsManager* manager = AdsManager::Instance();
    MAXMediation* max = manager && manager->max ? manager->max.Get() : nullptr;
    // Decides which banner stays. In full collapsible mode this one does and the MAX banner is
    // hidden; otherwise, if the MAX banner is queued, this one stops refreshing and is hidden.
    if (manager && manager->IsUseFullCollapsibleBanner) {
        if (max) max->HideBannerAd();
    } else if (max && max->IsBannerInQueue()) {
        StopCoroutineRefreshBannerAd();
        HideBannerAd();
    }
    isLoadingBannerAd = false;
}

void AdmobMediation::OnBannerLoadFailed(const Network::LoadAdError& error) {
    engine::Log::Info("Failed to load banner. Error: " + error.ToString());
    AdsManager* manager = AdsManager::Instance();
    // Only full collapsible mode tries again after a failure: the timer restarts, so the next
    // attempt comes after bannerRefreshTime, and a ready MAX banner takes the place meanwhile. In
    // the other mode the failure is just logged.
    if (manager && manager->IsUseFullCollapsibleBanner && !manager->isNoAds) {
        StopCoroutineRefreshBannerAd();
        refreshBannerRoutine_ = StartCoroutine(RefreshBannerAd());
        if (manager->max && manager->max->IsBannerAdReady()) {
            HideBannerAd();
            manager->max->ShowBannerAd();
        }
    }
    // Cleared on both paths, since CreateBannerView refuses to start while it is set and no banner
    // would load again.
    isLoadingBannerAd = false;
}

engine::Routine AdmobMediation::RefreshBannerAd() {
    // The time is read once at the start, so a value set during the wait applies from the next
    // round.
    const float wait = bannerRefreshTime;
    co_await engine::WaitForSeconds(wait);
    refreshBannerRoutine_ = {};  // done waiting: the new load must not stop this routine
    CreateBannerView();
}

void AdmobMediation::StopCoroutineRefreshBannerAd() {
    if (!refreshBannerRoutine_) return;
    StopCoroutine(refreshBannerRoutine_);
    refreshBannerRoutine_ = {};
}

void AdmobMediation::SetBannerRefreshTime(float time) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // time <= 0 would let NaN through.
    if (!(time > 0)) {
        engine::Log::Warning(
            fmt::format("AdmobMediation: banner refresh time {} refused, {} kept", time, bannerRefreshTime));
        return;
    }
    bannerRefreshTime = time;
}

void AdmobMediation::ShowBannerAd() {
    if (AdsRemoved() || !currentBannerView || isShowingBannerAd_) return;
    engine::Log::Info("Showing banner view.");
    currentBannerView->Show();
    isShowingBannerAd_ = true;
    CreateBannerView();  // a fresh banner replaces this one once loaded
}

void AdmobMediation::HideBannerAd() {
    if (!isShowingBannerAd_) return;
    engine::Log::Info("Hiding Admob banner view.");
    StartCoroutine(IEHideBannerAd());
}

engine::Routine AdmobMediation::IEHideBannerAd() {
    co_await engine::WaitForSeconds(1.0f);
    // The view is looked up after the one-second wait, so the banner that is current at that
    // moment gets hidden, even if it was swapped in after the request.
    if (currentBannerView) currentBannerView->Hide();
    isShowingBannerAd_ = false;
}

// ---- backup interstitial and rewarded ----

template <class Ad>
void AdmobMediation::LoadBackup() {
    Backup<Ad> b = BackupOf<Ad>();
    // An empty unit id leaves before BeginLoad, so the unit is not told of a load that never
    // starts. Once begun, a load is ended in OnBackupLoaded by either LoadFailed or Loaded.
    if (b.unit.empty()) return;
    b.core.BeginLoad();
    if (b.held) {
        b.held->Destroy();
        b.held.reset();
    }
    engine::Log::Info(b.texts.loading);
    Ad::Load(b.unit, {}, BindLive(this, &AdmobMediation::OnBackupLoaded<Ad>));
}

template <class Ad>
void AdmobMediation::OnBackupLoaded(std::shared_ptr<Ad> ad,
                                    const std::optional<Network::LoadAdError>& error) {
    Backup<Ad> b = BackupOf<Ad>();
    if (!ad || error) {
        // The conditional must yield a std::string in both branches: the text on the left is a
        // plain char pointer, and two of those cannot be added.
        engine::Log::Error(b.texts.loadFailed + (error ? error->ToString() : std::string()));
        b.core.LoadFailed();
        return;
    }
    auto response = ad->GetResponseInfo();
    engine::Log::Info(b.texts.loaded + (response ? response->ToString() : std::string()));
    b.held = ad;
    b.core.Loaded(std::nullopt);  // the backup networks enter no revenue choice
    // The choice is made at compile time because each register method accepts only its own ad
    // type; with an ordinary if, the branch for the other type would not compile.
    if constexpr (std::is_same_v<Ad, Network::InterstitialAd>)
        RegisterInterstitialAdEventHandlers(ad);
    else
        RegisterRewardedAdEventHandlers(ad);
}

template <class Ad>
void AdmobMediation::RegisterBackup(const std::shared_ptr<Ad>& ad) {
    // BackupOf returns a temporary, but its texts member refers to one of the static tables, so
    // the handlers below can keep this reference after the function has returned.
    const BackupTexts& texts = BackupOf<Ad>().texts;
    std::weak_ptr<Ad> weakAd = ad;
    ad->OnAdPaid.Subscribe([&texts, weakAd](const sdk::AdValue& value) {
        engine::Log::Info(
            fmt::format(fmt::runtime(texts.paid), MicrosToRevenue(value.value), value.currencyCode));
        ReportPaid(texts.track, value, ResponseOf(weakAd.lock()));
    });
    ad->OnAdImpressionRecorded.Subscribe([&texts] { engine::Log::Info(texts.impression); });
    ad->OnAdClicked.Subscribe([&texts] { engine::Log::Info(texts.clicked); });
    ad->OnAdFullScreenContentOpened.Subscribe([&texts] { engine::Log::Info(texts.opened); });
    ad->OnAdFullScreenContentClosed.Subscribe(
        [&texts, reload = BindLive(this, &AdmobMediation::LoadBackup<Ad>)] {
            engine::Log::Info(texts.closed);
            // Reported only after a real close; a failed show goes straight to the reload. The
            // reload then destroys the used ad and requests a new one.
            FullScreenUnit::Closed();
            reload();
        });
    ad->OnAdFullScreenContentFailed.Subscribe(
        [&texts, reload = BindLive(this, &AdmobMediation::LoadBackup<Ad>)](const Network::AdError& error) {
            engine::Log::Error(texts.showFailed + error.ToString());
            reload();
        });
}

void AdmobMediation::LoadInterstitialAd() {
    LoadBackup<Network::InterstitialAd>();
}

void AdmobMediation::RegisterInterstitialAdEventHandlers(const std::shared_ptr<Network::InterstitialAd>& ad) {
    RegisterBackup(ad);
}

bool AdmobMediation::IsInterstitialAdReady() {
    return interstitialAd && interstitialAd->CanShowAd();
}

void AdmobMediation::ShowInterstitialAd() {
    // Refuses only a missing ad; whether a held ad can still be shown is left to
    // IsInterstitialAdReady.
    if (!interstitialAd) return;
    engine::Log::Info("Showing interstitial ad.");
    interstitialAd->Show();
}

void AdmobMediation::LoadRewardedAd() {
    LoadBackup<Network::RewardedAd>();
}

void AdmobMediation::RegisterRewardedAdEventHandlers(const std::shared_ptr<Network::RewardedAd>& ad) {
    RegisterBackup(ad);
}

bool AdmobMediation::IsRewardedAdReady() {
    return rewardedAd && rewardedAd->CanShowAd();
}

void AdmobMediation::ShowRewardedAd(std::function<void()> OnCompleted) {
    // Kept in a member and read when the reward is granted. Closing the ad without a reward, or
    // having no ad to show, leaves it uncalled, and the next request replaces it.
    OnRewardEarned = std::move(OnCompleted);
    if (!rewardedAd) return;
    rewardedAd->Show([self = engine::Ref<AdmobMediation>(this)](const Network::Reward&) {
        AdmobMediation* s = self.Get();
        if (s && s->OnRewardEarned) s->OnRewardEarned();
    });
}

// ---- inspector ----

void AdmobMediation::ShowAdInspector() {
    engine::Log::Info("Opening ad Inspector.");
    // The callback captures nothing, so it does not matter whether the adapter still exists when
    // the result arrives.
    Sdk().OpenAdInspector([](const std::optional<Network::AdInspectorError>& error) {
        if (error)
            engine::Log::Info("Ad Inspector failed to open with error: " + error->ToString());
        else
            engine::Log::Info("Ad Inspector opened successfully.");
    });
}

// The registered names are plain strings, independent of the C++ names: renaming a method does not
// rename its entry, and InititializeAllAds is registered with exactly that spelling.
void AdmobMediation::Describe(engine::TypeBuilder<AdmobMediation>& t) {
    t.Field("bannerRefreshTime", &AdmobMediation::bannerRefreshTime);
    t.Method("Initialize", &AdmobMediation::Initialize);
    t.Method("InititializeAllAds", &AdmobMediation::InititializeAllAds);
    t.Method("LoadAppOpenAd", &AdmobMediation::LoadAppOpenAd);
    t.Method("CreateBannerView", &AdmobMediation::CreateBannerView);
    t.Method("ShowBannerAd", &AdmobMediation::ShowBannerAd);
    t.Method("HideBannerAd", &AdmobMediation::HideBannerAd);
    t.Method("StopCoroutineRefreshBannerAd", &AdmobMediation::StopCoroutineRefreshBannerAd);
    t.Method("LoadInterstitialAd", &AdmobMediation::LoadInterstitialAd);
    t.Method("ShowInterstitialAd", &AdmobMediation::ShowInterstitialAd);
    t.Method("LoadRewardedAd", &AdmobMediation::LoadRewardedAd);
    t.Method("ShowAdInspector", &AdmobMediation::ShowAdInspector);
}

}  // namespace TORVEXA
