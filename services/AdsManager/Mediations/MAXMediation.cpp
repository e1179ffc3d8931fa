/*
 * Drives the AppLovin MAX SDK along a fixed chain: LoadAdsSettings copies the unit ids, Initialize
 * starts the SDK, and the SDK's initialized event leads to the set-up of each ad kind. An empty id
 * ends that kind's set-up early, so the ids must be in place before the event arrives.
 * Interstitial and rewarded events go on to one FullScreenUnit each, which holds a callback for
 * loading again, while the banner is run by flags kept here. Paid impressions are instead pushed
 * to a shared queue and sent when Update drains it.
 */
#include "services/AdsManager/Mediations/MAXMediation.hpp"

#include <utility>

#include "engine/Log.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/AdsManager/Mediations/RevenueReport.hpp"

namespace TORVEXA {

namespace {

constexpr const char* kNetworkKey = "max";

sdk::MediationA& Sdk() {
    return sdk::MediationA::Instance();
}

// The revenue report of one paid impression; runs on the main thread.
engine::MainThreadQueue::Action ImpressionAction(const sdk::MediationA::AdInfo& info) {
    // Every value is copied out of info now, because the returned action runs later, when the
    // SDK's reference may no longer be valid. The action owns the finished report and touches
    // neither the SDK nor the component.
    ImpressionReport report;
    report.platform = "AppLovin";
    report.attributionSource = "applovin_max_sdk";
    report.logFormat = "Interstitial Ad Revenue: {}";
    report.networkName = info.networkName;
    report.unitName = info.adUnitIdentifier;
    report.format = info.adFormat;
    report.attributionUnit = info.adUnitIdentifier;
    report.placement = info.placement;
    report.amount = info.revenue;
    return [report = std::move(report)] { SendImpressionReport(report); };
}

}  // namespace

// Members are initialized in declaration order, so the queue and both retry counters are ready
// before the units that are given them. The callbacks hold a plain this, which is sound only while
// the units remain members of this component.
MAXMediation::MAXMediation()
    : ExecuteOnMainThread(std::make_shared<engine::MainThreadQueue>()),
      interstitialUnit_(*this, AdKind::Interstitial, kNetworkKey, "LoadInterstitialAd",
                        retryInterstitialAttempt, [this] { LoadInterstitialAd(); }),
      rewardedUnit_(*this, AdKind::Rewarded, kNetworkKey, "LoadRewardedAd", retryRewardedAttempt,
                    [this] { LoadRewardedAd(); }) {}

MAXMediation::~MAXMediation() = default;

// The return type is deduced, so this definition has to stay above the set-up methods that call
// it. The handler holds its own share of the queue rather than this: it never resolves a scene
// handle, and the queue outlives the component for as long as a handler remains.
auto MAXMediation::QueueImpression() {
    return [queue = ExecuteOnMainThread](const std::string&, const AdInfo& info) {
        queue->Push(ImpressionAction(info));
    };
}

void MAXMediation::LoadAdsSettings() {
    maxSettings = MAXSettings::LoadInstance();
    // On failure the unit ids keep the values they had, which are empty on a first call.
    if (!maxSettings) return;  // the load error is logged; every ad kind stays off
    maxSdkKey = maxSettings->maxSdkKey;
    bannerAdUnitId = maxSettings->androidBannerAdUnitID;
    interstitialAdUnitId = maxSettings->androidInterstitialAdUnitID;
    rewardedAdUnitId = maxSettings->androidRewardedAdUnitID;
    firstInterstitialID = maxSettings->androidFirstInterstitialAdUnitID;
}

void MAXMediation::Initialize() {
    // Two flags are needed because isInitialized turns true only in the SDK's event. A second call
    // made between the request and that event is stopped by startRequested_.
    if (isInitialized || startRequested_) return;
    startRequested_ = true;
    // Subscribed before the SDK is started, so an event raised during the start is not missed.
    subscriptions_.Attach(Sdk().OnSdkInitialized, BindLive(this, &MAXMediation::OnSdkInitialized));
    Sdk().Initialize();
}

void MAXMediation::OnSdkInitialized(const sdk::MediationA::SdkConfiguration&) {
    engine::Log::Info("MAX SDK Initialized");
    isInitialized = true;
    InititializeAllAds();
}

// May run more than once, since it is also registered by name. The set-up flags keep handlers from
// being attached twice, but a repeated call does request the full-screen ads again. With isNoAds
// set, only the rewarded ad is prepared.
void MAXMediation::InititializeAllAds() {
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;  // the application is quitting
    if (!manager->isNoAds) {
        SetUpBanner();
        SetUpInterstitial();
        // Comes after SetUpInterstitial, whose handlers also receive the start-up unit's events.
        LoadFirstInterstitialAd();
    }
    SetUpRewarded();
}

// ---- banner ----

void MAXMediation::SetUpBanner() {
    if (bannerAdUnitId.empty() || bannerSetUp_) return;
    bannerSetUp_ = true;
    // The handlers are attached before CreateBanner so that the first load cannot arrive unheard.
    subscriptions_.Attach(Sdk().Banner.OnAdLoaded, BindLive(this, &MAXMediation::OnBannerLoaded));
    subscriptions_.Attach(Sdk().Banner.OnAdRevenuePaid, QueueImpression());
    Sdk().CreateBanner(bannerAdUnitId, sdk::MediationA::BannerPosition::BottomCenter);
    Sdk().SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    Sdk().SetBannerBackgroundColor(bannerAdUnitId, {1, 1, 1, 1});
}

void MAXMediation::OnBannerLoaded(const std::string&, const AdInfo&) {
    isBannerAdReady_ = true;
    // Serves a show that was asked for before the banner had loaded. On later loads the banner is
    // already showing, and ShowBannerAd changes nothing.
    if (isBannerInQueue_) ShowBannerAd();
}

void MAXMediation::ShowBannerAd() {
    AdsManager* manager = AdsManager::Instance();
    if (!manager || manager->isNoAds) return;
    // The wish is recorded even when nothing can be shown yet. For example, a show before the load
    // sets only this flag; OnBannerLoaded then calls back here and the banner appears. With
    // isNoAds set, the method returns before this line and no wish is left behind.
    isBannerInQueue_ = true;
    if (isBannerAdReady_ && !isShowingBannerAd_) {
        engine::Log::Info("Showing Max banner view.");
        Sdk().ShowBanner(bannerAdUnitId);
        isShowingBannerAd_ = true;
    }
}

void MAXMediation::HideBannerAd() {
    // Cleared even when no banner is on screen, so a banner still loading does not appear after it
    // was hidden.
    isBannerInQueue_ = false;
    if (isShowingBannerAd_) {
        engine::Log::Info("Hiding Max banner view.");
        Sdk().HideBanner(bannerAdUnitId);
        isShowingBannerAd_ = false;
    }
}

// ---- interstitial (the main unit and the start-up unit share the SDK's events) ----

void MAXMediation::SetUpInterstitial() {
    if (interstitialAdUnitId.empty()) return;
    if (!interstitialSetUp_) {
        interstitialSetUp_ = true;
        auto& events = Sdk().Interstitial;
        subscriptions_.Attach(events.OnAdLoaded, BindLive(this, &MAXMediation::OnInterstitialLoaded));
        subscriptions_.Attach(events.OnAdLoadFailed, BindLive(this, &MAXMediation::OnInterstitialLoadFailed));
        subscriptions_.Attach(events.OnAdDisplayFailed,
                              BindLive(this, &MAXMediation::OnInterstitialDisplayFailed));
        subscriptions_.Attach(events.OnAdHidden, BindLive(this, &MAXMediation::OnInterstitialHidden));
        subscriptions_.Attach(events.OnAdRevenuePaid, QueueImpression());
    }
    // Outside the flag check: a repeated set-up asks for a new load without subscribing again.
    LoadInterstitialAd();
}

void MAXMediation::OnInterstitialLoaded(const std::string& unit, const AdInfo& info) {
    // Both interstitial units raise the same events, so the unit id decides. Only the main unit
    // may reach interstitialUnit_; otherwise a start-up ad would change the main unit's revenue
    // and retry state.
    if (unit == interstitialAdUnitId)
        interstitialUnit_.OnLoaded(info.revenue);
    else
        engine::Log::Info("OnInterstitialAdLoaded");  // the start-up unit enters no choice
}

void MAXMediation::OnInterstitialLoadFailed(const std::string& unit, const ErrorInfo& error) {
    if (unit == interstitialAdUnitId)
        interstitialUnit_.OnLoadFailed(error.ToString());
    else
        engine::Log::Info("OnInterstitialAdLoadFailed: " + error.ToString());  // not retried
}

void MAXMediation::OnInterstitialDisplayFailed(const std::string& unit, const ErrorInfo&, const AdInfo&) {
    if (unit == interstitialAdUnitId) interstitialUnit_.OnShowFailed();
}

void MAXMediation::OnInterstitialHidden(const std::string& unit, const AdInfo&) {
    if (unit == interstitialAdUnitId)
        interstitialUnit_.OnClosed();  // the start-up unit's close does not pace
}

bool MAXMediation::IsInterstitialAdReady() {
    // The empty check comes first, so the SDK is never asked about a unit without an id.
    return !interstitialAdUnitId.empty() && Sdk().IsInterstitialReady(interstitialAdUnitId);
}

void MAXMediation::ShowInterstitialAd() {
    if (interstitialAdUnitId.empty()) return;
    Sdk().ShowInterstitial(interstitialAdUnitId);
}

void MAXMediation::LoadInterstitialAd() {
    if (interstitialAdUnitId.empty()) return;
    // The unit is told of the load before the SDK is asked, so its result cannot arrive ahead of
    // BeginLoad. This method is also the callback given to interstitialUnit_, which makes a
    // repeated load take the same path as the first.
    interstitialUnit_.BeginLoad();
    engine::Log::Info("Load Interstitial Ad");
    Sdk().LoadInterstitial(interstitialAdUnitId);
}

bool MAXMediation::IsFirstInterstitialAdReady() {
    return !firstInterstitialID.empty() && Sdk().IsInterstitialReady(firstInterstitialID);
}

void MAXMediation::ShowFirstInterstitialAd() {
    if (firstInterstitialID.empty()) return;
    Sdk().ShowInterstitial(firstInterstitialID);
}

void MAXMediation::LoadFirstInterstitialAd() {
    // Goes straight to the SDK without a FullScreenUnit, so there is no retry counter and no
    // callback to load again.
    if (firstInterstitialID.empty()) return;
    engine::Log::Info("Load First Interstitial Ad");
    Sdk().LoadInterstitial(firstInterstitialID);
}

// ---- rewarded ----

void MAXMediation::SetUpRewarded() {
    if (rewardedAdUnitId.empty()) return;
    if (!rewardedSetUp_) {
        rewardedSetUp_ = true;
        auto& events = Sdk().Rewarded;
        subscriptions_.Attach(events.OnAdLoaded, BindLive(this, &MAXMediation::OnRewardedLoaded));
        subscriptions_.Attach(events.OnAdLoadFailed, BindLive(this, &MAXMediation::OnRewardedLoadFailed));
        subscriptions_.Attach(events.OnAdDisplayFailed,
                              BindLive(this, &MAXMediation::OnRewardedDisplayFailed));
        subscriptions_.Attach(events.OnAdHidden, BindLive(this, &MAXMediation::OnRewardedHidden));
        subscriptions_.Attach(events.OnAdReceivedReward,
                              QueueRewardHandler(ExecuteOnMainThread, this, "Rewarded ad received reward"));
        subscriptions_.Attach(events.OnAdRevenuePaid, QueueImpression());
    }
    LoadRewardedAd();
}

// The id is not compared, unlike for interstitials, because this adapter loads a single rewarded
// unit.
void MAXMediation::OnRewardedLoaded(const std::string&, const AdInfo& info) {
    rewardedUnit_.OnLoaded(info.revenue);
}

void MAXMediation::OnRewardedLoadFailed(const std::string&, const ErrorInfo& error) {
    rewardedUnit_.OnLoadFailed(error.ToString());
}

void MAXMediation::OnRewardedDisplayFailed(const std::string&, const ErrorInfo&, const AdInfo&) {
    rewardedUnit_.OnShowFailed();
}

void MAXMediation::OnRewardedHidden(const std::string&, const AdInfo&) {
    rewardedUnit_.OnClosed();
}

bool MAXMediation::IsRewardedAdReady() {
    return !rewardedAdUnitId.empty() && Sdk().IsRewardedAdReady(rewardedAdUnitId);
}

void MAXMediation::ShowRewardedAd(std::function<void()> OnCompleted) {
    // Stored before the show, so the completion is in place by the time a reward can arrive. With
    // an empty unit id nothing is shown, and the completion is kept but not called here.
    OnRewardEarned = std::move(OnCompleted);
    if (rewardedAdUnitId.empty()) return;
    Sdk().ShowRewardedAd(rewardedAdUnitId);
}

void MAXMediation::LoadRewardedAd() {
    if (rewardedAdUnitId.empty()) return;
    rewardedUnit_.BeginLoad();
    engine::Log::Info("Load Rewarded Ad");
    Sdk().LoadRewardedAd(rewardedAdUnitId);
}

void MAXMediation::ShowMediationDebugger() {
    Sdk().ShowMediationDebugger();
}

// Does the same as the QueueImpression handlers for a caller that has the component. The separate
// id goes unused because the report takes it from adInfo.
void MAXMediation::TrackAdImpression(const std::string& /*adUnitId*/, const AdInfo& adInfo) {
    ExecuteOnMainThread->Push(ImpressionAction(adInfo));
}

void MAXMediation::Update() {
    // Queued impression reports wait for this call, so none are sent while the component is not
    // updated.
    ExecuteOnMainThread->Drain();
}

void MAXMediation::OnDestroy() {
    // The handlers, the initialized one included, refer to SDK event sources that live on after
    // this component. A second call finds an empty list and does nothing.
    subscriptions_.DetachAll();
}

// The registered methods take no arguments. ShowRewardedAd, which needs a completion, is not among
// them.
void MAXMediation::Describe(engine::TypeBuilder<MAXMediation>& t) {
    t.Method("Initialize", &MAXMediation::Initialize);
    t.Method("InititializeAllAds", &MAXMediation::InititializeAllAds);
    t.Method("ShowBannerAd", &MAXMediation::ShowBannerAd);
    t.Method("HideBannerAd", &MAXMediation::HideBannerAd);
    t.Method("ShowInterstitialAd", &MAXMediation::ShowInterstitialAd);
    t.Method("LoadInterstitialAd", &MAXMediation::LoadInterstitialAd);
    t.Method("ShowFirstInterstitialAd", &MAXMediation::ShowFirstInterstitialAd);
    t.Method("LoadFirstInterstitialAd", &MAXMediation::LoadFirstInterstitialAd);
    t.Method("LoadRewardedAd", &MAXMediation::LoadRewardedAd);
    t.Method("ShowMediationDebugger", &MAXMediation::ShowMediationDebugger);
}

}  // namespace TORVEXA
