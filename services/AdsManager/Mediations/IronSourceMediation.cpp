/*
 * Runs one interstitial and one rewarded unit on an SDK singleton: Initialize subscribes and
 * starts the SDK, and the completion event attaches the ad handlers and begins the first loads.
 * From then on the two FullScreenUnit members drive the cycle of load, retry, close and reload,
 * while this class supplies the SDK calls. Rewards and impression reports take another path,
 * through the queue that Update drains. The app key must be set before Initialize, since an empty
 * key makes it return without starting anything.
 */
#include "services/AdsManager/Mediations/IronSourceMediation.hpp"

#include <utility>

#include "engine/Log.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/AdsManager/Mediations/RevenueReport.hpp"

namespace TORVEXA {

namespace {

constexpr const char* kNetworkKey = "ironSource";

using ImpressionData = sdk::MediationB::ImpressionData;

sdk::MediationB& Sdk() {
    return sdk::MediationB::Instance();
}

// The revenue report of one impression, run on the main thread; absent data or an impression
// without revenue sends nothing.
engine::MainThreadQueue::Action ImpressionAction(const std::optional<ImpressionData>& data) {
    // An empty action instead of none lets the callers push the result without a test of their
    // own.
    if (!data || !data->revenue) return [] {};
    ImpressionReport report;
    report.platform = "ironSource";
    report.attributionSource = "ironsource_sdk";
    report.logFormat = "ironSource Ad Revenue: {}";
    report.networkName = data->adNetwork;
    report.unitName = data->instanceName;
    report.format = data->adUnit;
    report.attributionUnit = data->adUnit;
    report.placement = data->placement;
    report.amount = *data->revenue;
    return [report = std::move(report)] { SendImpressionReport(report); };
}

}  // namespace

// The units keep references to this object and its two counters. The loader names given here serve
// the delayed retries, the lambdas the immediate reloads after a close or a failed show.
IronSourceMediation::IronSourceMediation()
    : ExecuteOnMainThread(std::make_shared<engine::MainThreadQueue>()),
      interstitialUnit_(*this, AdKind::Interstitial, kNetworkKey, "LoadInterstitialAd",
                        retryInterstitialAttempt, [this] { LoadInterstitialAd(); }),
      rewardedUnit_(*this, AdKind::Rewarded, kNetworkKey, "LoadRewardedAd", retryRewardedAttempt,
                    [this] { LoadRewardedAd(); }) {}

IronSourceMediation::~IronSourceMediation() = default;

void IronSourceMediation::EnableTestSuite() {
    if (!appKey.empty()) Sdk().SetMetaData("is_test_suite", "enable");
}

void IronSourceMediation::LoadAdsSettings() {
    ironSourceSettings = IronSourceSettings::LoadInstance();
    // The key is copied once, so a record changed later has no effect until the settings are
    // loaded again. Without a record the key keeps its current value.
    if (ironSourceSettings) appKey = ironSourceSettings->androidAppKey;
}

void IronSourceMediation::Initialize() {
    if (appKey.empty()) {
        engine::Log::Info("IronSource is not used.");
        return;
    }
    // The flag is never lowered, so a second call neither subscribes to the completion event twice
    // nor starts the SDK again.
    if (startRequested_) return;
    startRequested_ = true;
    subscriptions_.Attach(Sdk().OnInitializationCompleted,
                          BindLive(this, &IronSourceMediation::OnInitializationCompleted));
    // The SDK loads rewarded ads only when asked, so that the retries stay ours.
    Sdk().SetManualLoadRewardedVideo(true);
    // Comes last: the completion handler is attached and manual loading is set before the SDK can
    // begin its work.
    Sdk().Init(appKey);
}

void IronSourceMediation::OnInitializationCompleted() {
    engine::Log::Info("IronSource initialization complete.");
    InititializeAllAds();
    // A repeated completion event loads the ads again but must not add a second impression
    // handler, which would report each impression's revenue twice.
    if (impressionsAttached_) return;
    impressionsAttached_ = true;
    subscriptions_.Attach(Sdk().OnImpressionDataReady,
                          [queue = ExecuteOnMainThread](const std::optional<ImpressionData>& data) {
                              // The report is put together on the thread that raised the event,
                              // and only the sending waits for the drain. The handler holds the
                              // queue and not the component, so it stays valid on its own.
                              queue->Push(ImpressionAction(data));
                          });
}

void IronSourceMediation::InititializeAllAds() {
    if (appKey.empty()) return;
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;  // the application is quitting
    // The no-ads state stops only the interstitial; rewarded ads are loaded either way.
    if (!manager->isNoAds) SetUpInterstitial();
    SetUpRewarded();
}

// ---- interstitial ----

// Both kinds raise ready, load failed, show failed and closed with the same arguments.
template <class Events>
void IronSourceMediation::AttachUnit(Events& events, FullScreenUnit IronSourceMediation::*unit) {
    // Each handler looks the component up again through this handle when its event arrives, so an
    // event that comes after the component is gone does nothing. The unit is passed as a member
    // pointer for the same reason: it is resolved on the component just found, not kept as a
    // reference that could dangle.
    engine::Ref<IronSourceMediation> self(this);
    auto live = [self, unit](auto&& act) {
        return [self, unit, act](auto&&... args) {
            if (IronSourceMediation* s = self.Get()) act(s->*unit, args...);
        };
    };
    subscriptions_.Attach(events.OnAdReady,
                          live([](FullScreenUnit& u, const AdInfo& info) { u.OnLoaded(info.revenue); }));
    subscriptions_.Attach(events.OnAdLoadFailed, live([](FullScreenUnit& u, const ErrorInfo& error) {
                              u.OnLoadFailed(error.ToString());
                          }));
    subscriptions_.Attach(events.OnAdShowFailed,
                          live([](FullScreenUnit& u, const ErrorInfo&, const AdInfo&) { u.OnShowFailed(); }));
    subscriptions_.Attach(events.OnAdClosed, live([](FullScreenUnit& u, const AdInfo&) { u.OnClosed(); }));
}

void IronSourceMediation::SetUpInterstitial() {
    if (!interstitialSetUp_) {
        // Handlers are attached once, because a second set would count every failure twice and
        // make the delay grow at double speed. Later calls only load.
        interstitialSetUp_ = true;
        auto& events = Sdk().Interstitial;
        AttachUnit(events, &IronSourceMediation::interstitialUnit_);
    }
    LoadInterstitialAd();
}

bool IronSourceMediation::IsInterstitialAdReady() {
    return !appKey.empty() && Sdk().IsInterstitialReady();
}

void IronSourceMediation::ShowInterstitialAd() {
    if (!appKey.empty()) Sdk().ShowInterstitial();
}

void IronSourceMediation::LoadInterstitialAd() {
    if (appKey.empty()) return;
    // The delayed retry arrives here by name as well as the direct calls, so every load of this
    // unit clears what was scheduled.
    interstitialUnit_.BeginLoad();
    engine::Log::Info("Load Interstitial Ad");
    Sdk().LoadInterstitial();
}

// ---- rewarded ----

void IronSourceMediation::SetUpRewarded() {
    if (!rewardedSetUp_) {
        rewardedSetUp_ = true;
        auto& events = Sdk().Rewarded;
        AttachUnit(events, &IronSourceMediation::rewardedUnit_);
        // The reward is the one ad event that is queued. The close handler may therefore run and
        // start the next load before the grant, which does no harm, since the grant reads only
        // OnRewardEarned.
        subscriptions_.Attach(events.OnAdRewarded,
                              QueueRewardHandler(ExecuteOnMainThread, this, "Rewarded ad received reward"));
    }
    LoadRewardedAd();
}

bool IronSourceMediation::IsRewardedAdReady() {
    return !appKey.empty() && Sdk().IsRewardedVideoAvailable();
}

void IronSourceMediation::ShowRewardedAd(std::function<void()> OnCompleted) {
    if (appKey.empty()) return;
    // Stored before the show, so it is in place whenever the reward arrives. When the key is empty
    // the completion is neither stored nor run.
    OnRewardEarned = std::move(OnCompleted);
    Sdk().ShowRewardedVideo();
}

void IronSourceMediation::LoadRewardedAd() {
    if (appKey.empty()) return;
    rewardedUnit_.BeginLoad();
    engine::Log::Info("Load Rewarded Ad");
    Sdk().LoadRewardedVideo();
}

// ---- test suite, impressions, pause ----

void IronSourceMediation::ShowTestSuite() {
    if (!appKey.empty()) Sdk().LaunchTestSuite();
}

void IronSourceMediation::LaunchTestSuite() {
    ShowTestSuite();
}

void IronSourceMediation::ImpressionSuccessEvent(const std::optional<ImpressionData>& impressionData) {
    ExecuteOnMainThread->Push(ImpressionAction(impressionData));
}

void IronSourceMediation::Update() {
    // Grants and revenue reports take effect here, on the main thread, and not when the SDK raises
    // them.
    ExecuteOnMainThread->Drain();
}

void IronSourceMediation::OnApplicationPause(bool paused) {
    if (!appKey.empty()) Sdk().OnApplicationPause(paused);
}

void IronSourceMediation::OnDestroy() {
    // The SDK object is a singleton apart from this component, so its events would otherwise keep
    // the handlers attached here.
    subscriptions_.DetachAll();
}

void IronSourceMediation::Describe(engine::TypeBuilder<IronSourceMediation>& t) {
    t.Method("EnableTestSuite", &IronSourceMediation::EnableTestSuite);
    t.Method("Initialize", &IronSourceMediation::Initialize);
    t.Method("InititializeAllAds", &IronSourceMediation::InititializeAllAds);
    t.Method("ShowInterstitialAd", &IronSourceMediation::ShowInterstitialAd);
    // This name and "LoadRewardedAd" must match the loader strings given to the units in the
    // constructor, because the retries find the methods by them.
    t.Method("LoadInterstitialAd", &IronSourceMediation::LoadInterstitialAd);
    t.Method("LoadRewardedAd", &IronSourceMediation::LoadRewardedAd);
    t.Method("ShowTestSuite", &IronSourceMediation::ShowTestSuite);
    t.Method("LaunchTestSuite", &IronSourceMediation::LaunchTestSuite);
}

}  // namespace TORVEXA
