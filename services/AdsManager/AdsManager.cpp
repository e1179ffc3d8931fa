/*
 * Decides which ad network serves a full-screen request, and keeps the no-ads flag, the interval
 * between full-screen ads and the choice of banner. The public interstitial and rewarded requests
 * only queue a step; Update drains the queue, and the step builds an ordered list of candidates
 * and shows the first one that is ready. A Candidate wraps an adapter in closures, so routing
 * treats all networks alike. The ad collections supply revenue and load time and are only read
 * here. Awake loads the adapters' settings, which must be in place before Start initialises the
 * networks.
 */
#include "services/AdsManager/AdsManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Template.hpp"
#include "engine/Time.hpp"
#include "sdk/Attribution.hpp"
#include "services/Utils/TestMode.hpp"

namespace TORVEXA {

namespace {

// These must match the keys under which the ad collections are filled. Only kMax is compared with
// the chosen key; any other key selects the ironSource adapter.
constexpr const char* kMax = "max";
constexpr const char* kIronSource = "ironSource";

// The same game clock as Ad::loadTime, so the two can be subtracted.
float Now() {
    return engine::Time::time;
}

// Walks the entries in their order: each later entry takes over unless the candidate's revenue
// is strictly greater, so equal revenues go to the entry added later.
std::string ChooseNetwork(const AdCollection& collection) {
    // With max at 0.02 and ironSource added later at 0.02, the test 0.02 > 0.02 fails and
    // ironSource takes over; with max at 0.03 it stays the candidate.
    const AdCollection::Entry* candidate = nullptr;
    for (const auto& entry : collection.entries())
        if (!candidate || !(candidate->second.revenue > entry.second.revenue)) candidate = &entry;
    return candidate ? candidate->first : std::string();
}

// The other primary network's entry is older than `timeOut`.
bool IsStale(const AdCollection& collection, const char* key, float timeOut) {
    // A network without an entry is never stale, so no reload is asked for it. An ad aged exactly
    // `timeOut` is not stale yet.
    const AdCollection::Ad* ad = collection.Find(key);
    return ad && Now() - ad->loadTime > timeOut;
}

}  // namespace

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    // Only a stored 1 turns ads off; a missing key reads as 0.
    isNoAds = engine::Prefs::GetInt(NoAdsKey, 0) == 1;
    // Starts the interval at launch, so the first interstitial that respects it must wait
    // AdDuration seconds.
    LastTimeShowFullScreenAd = Now();
    if (!max) engine::Log::Error("AdsManager: the 'max' adapter is not set");
    if (!ironSource) engine::Log::Error("AdsManager: the 'ironSource' adapter is not set");
    if (!admob) engine::Log::Error("AdsManager: the 'admob' adapter is not set");
    if (!korvoAds) engine::Log::Error("AdsManager: the 'korvoAds' adapter is not set");
    // The settings come first: the test-suite switch needs the second network's app key.
    if (max) max->LoadAdsSettings();
    if (ironSource) ironSource->LoadAdsSettings();
    if (admob) admob->LoadAdsSettings();
    if (korvoAds) korvoAds->LoadAdsSettings();
    if (testMode && ironSource) ironSource->EnableTestSuite();
}

void AdsManager::Start() {
    if (testMode) OpenTestPanel();
    if (max) max->Initialize();
    if (ironSource) ironSource->Initialize();
    if (korvoAds) korvoAds->Initialize();
    if (admob) admob->Initialize();
}

void AdsManager::OpenTestPanel() {
    auto panelTemplate = engine::Resources::Load<engine::Template>("TestMode");
    if (!panelTemplate) return;  // the load error is logged
    engine::SceneObject* panelObject = panelTemplate->Instantiate(*scene(), transform());
    if (!panelObject) return;
    panelObject->SetName("TestMode");
    TestMode* panel = panelObject->GetComponent<TestMode>();
    if (!panel) {
        engine::Log::Error("AdsManager: the TestMode template has no TestMode component");
        return;
    }
    // The buttons keep their listeners, which may outlast this manager, so the listener holds a
    // checked reference and tests it on each click.
    engine::Ref<AdsManager> self(this);
    struct Binding {
        engine::Ref<engine::Button>& button;
        const char* name;
        void (AdsManager::*handler)();
    };
    // A new panel button needs a row here; the loop does the null check and the wiring.
    const Binding bindings[] = {
        {panel->btnShowMAXMediationDebugger, "btnShowMAXMediationDebugger", &AdsManager::OnOpenMAXTestMode},
        {panel->btnShowIronSourceTestSuite, "btnShowIronSourceTestSuite", &AdsManager::OnOpenISTestMode},
        {panel->btnShowAdmobAdInspector, "btnShowAdmobAdInspector", &AdsManager::OnOpenAdmobTestMode},
    };
    for (const Binding& b : bindings) {
        if (!b.button) {
            engine::Log::Error(std::string("AdsManager: the TestMode panel's '") + b.name + "' is not set");
            // One unset button does not stop the others from being connected.
            continue;
        }
        b.button->onClick.AddListener(this, [self, handler = b.handler] {
            if (AdsManager* s = self.Get()) (s->*handler)();
        });
    }
    // Opened last, when the buttons already have their listeners.
    panel->OnOpen();
}

void AdsManager::Update() {
    ExecuteOnMainThread.Drain();
}

// ---- requests ----

void AdsManager::ShowInterstitialAd(bool ignoreAdDuration) {
    // The no-ads flag and the interval are checked when the step runs, not here. A request queued
    // before SetNoAds but drained after it shows nothing.
    ExecuteOnMainThread.Push([this, ignoreAdDuration] { InterstitialStep(ignoreAdDuration); });
}

void AdsManager::ShowRewardedAd(std::function<void()> OnCompleted) {
    // The queued action owns the callback until the step has run.
    ExecuteOnMainThread.Push([this, OnCompleted = std::move(OnCompleted)] { RewardedStep(OnCompleted); });
}

void AdsManager::ShowFirstInterstitialAd() {
    ExecuteOnMainThread.Push([this] { FirstInterstitialStep(); });
}

// Every network in the order a request tries them: the primary network chosen by revenue, the
// other primary network, then the two backup networks in the configured order. A network that
// is not in the scene is left out.
std::vector<AdsManager::Candidate> AdsManager::Candidates(AdKind kind) {
    std::vector<Candidate> order;
    const AdCollection& collection =
        kind == AdKind::Interstitial ? InterstitialAdCollection : RewardedAdCollection;
    // With no primary ad recorded yet, both primary networks are left out and only the backups are
    // tried.
    if (!collection.empty()) {
        const bool maxFirst = ChooseNetwork(collection) == kMax;
        Candidate first = maxFirst ? Primary(max) : Primary(ironSource);
        // Added even when it has no entry in the collection; its own ready check decides whether
        // it can serve.
        Candidate second = maxFirst ? Primary(ironSource) : Primary(max);
        // Only once the chosen network has shown: the other's ad, when older than adTimeOut,
        // is loaded again.
        const char* otherKey = maxFirst ? kIronSource : kMax;
        // Both networks must be present, as one alone has nothing else to reload. Say max is
        // chosen, adTimeOut is 60 and the ironSource ad was loaded at 100: at 161 it is reloaded
        // after max has shown, at 160 it is not. The loader is copied before `second` is moved
        // into the list.
        if (first.network && second.network && IsStale(collection, otherKey, adTimeOut))
            first.afterShow = second.load;
        order.push_back(std::move(first));
        order.push_back(std::move(second));
    }
    for (Candidate& backup : Backups()) order.push_back(std::move(backup));
    // Route calls `ready` without testing it, and an empty std::function throws when called, so
    // candidates without a network have to go.
    std::erase_if(order, [](const Candidate& c) { return !c.network; });
    return order;
}

// The configured network comes first and the other follows as its fallback. A setting that is
// neither gives an empty list, which Route reports as "default".
std::vector<AdsManager::Candidate> AdsManager::Backups() {
    std::vector<Candidate> order;
    if (BackupAdNetwork == BackupAdNetworkType::Admob) {
        order.push_back(Backup(admob));
        order.push_back(Backup(korvoAds));
    } else if (BackupAdNetwork == BackupAdNetworkType::KorvoAds) {
        order.push_back(Backup(korvoAds));
        order.push_back(Backup(admob));
    }
    return order;
}

// Adds a loader to what Backup fills in. Only the primary networks need one, because the reload
// after a show is its single use.
template <class Adapter>
AdsManager::Candidate AdsManager::Primary(engine::Ref<Adapter>& adapter) {
    Candidate c = Backup(adapter);
    if (!adapter) return c;
    Adapter* a = adapter.Get();
    c.load = [a](AdKind kind) {
        if (kind == AdKind::Interstitial)
            a->LoadInterstitialAd();
        else
            a->LoadRewardedAd();
    };
    return c;
}

// Serves the primary networks too: Primary builds on it and AnyReady wraps all four adapters with
// it. An adapter needs only the method names called here. The closures hold a raw pointer, so a
// candidate must not be kept beyond the request that built it.
template <class Adapter>
AdsManager::Candidate AdsManager::Backup(engine::Ref<Adapter>& adapter) {
    Candidate c;
    Adapter* a = adapter ? adapter.Get() : nullptr;
    if (!a) return c;
    c.network = a;
    c.ready = [a](AdKind kind) {
        return kind == AdKind::Interstitial ? a->IsInterstitialAdReady() : a->IsRewardedAdReady();
    };
    c.show = [a](AdKind kind, const std::function<void()>& OnCompleted) {
        // An interstitial has no completion callback, so OnCompleted is dropped for it.
        if (kind == AdKind::Interstitial)
            a->ShowInterstitialAd();
        else
            a->ShowRewardedAd(OnCompleted);
    };
    return c;
}

// At most one network shows per call. If the first candidate is not ready and the second is, the
// second shows and the rest are not asked.
void AdsManager::Route(AdKind kind, std::vector<Candidate> order, const std::function<void()>& OnCompleted) {
    for (Candidate& c : order) {
        if (!c.ready(kind)) continue;
        c.show(kind, OnCompleted);
        // Belongs to the candidate that has just shown. If the chosen primary was not ready, its
        // reload of the other network is skipped with it.
        if (c.afterShow) c.afterShow(kind);
        return;
    }
    if (BackupAdNetwork != BackupAdNetworkType::KorvoAds && BackupAdNetwork != BackupAdNetworkType::Admob) {
        engine::Log::Info("default");  // not reachable through SetBackupNetwork
        return;
    }
    // Nothing was shown and OnCompleted has not been called; the log line is the only sign.
    engine::Log::Info(kind == AdKind::Interstitial ? "Interstitial Ad is not ready"
                                                   : "Rewarded Ad is not ready");
}

void AdsManager::InterstitialStep(bool ignoreAdDuration) {
    if (isNoAds) return;
    // With AdDuration at 30 and the last ad at 100, a request at 129 is dropped and one at 130
    // goes on. `ignoreAdDuration` lifts this test only, not the no-ads flag.
    if (Now() - LastTimeShowFullScreenAd < AdDuration && !ignoreAdDuration) return;
    // Before any network is asked: a request that finds nothing still restarts the interval.
    LastTimeShowFullScreenAd = Now();
    Route(AdKind::Interstitial, Candidates(AdKind::Interstitial), nullptr);
}

// Neither the no-ads flag nor the interval holds back a rewarded ad, but it does restart the
// interval for the interstitials that follow.
void AdsManager::RewardedStep(const std::function<void()>& OnCompleted) {
    LastTimeShowFullScreenAd = Now();
    Route(AdKind::Rewarded, Candidates(AdKind::Rewarded), OnCompleted);
}

void AdsManager::FirstInterstitialStep() {
    if (isNoAds) return;
    // The interval is neither tested nor restarted in this step. Without a first ad from max, only
    // the backup networks are tried, not ironSource.
    if (max && max->IsFirstInterstitialAdReady()) {
        max->ShowFirstInterstitialAd();
    } else {
        ShowBackupInterstitialAd();
    }
}

// Goes to Route at once on the calling thread, without the queue, the no-ads flag or the interval.
// The rewarded variant below does the same.
void AdsManager::ShowBackupInterstitialAd() {
    Route(AdKind::Interstitial, Backups(), nullptr);
}

void AdsManager::ShowBackupRewardedAd(std::function<void()> OnCompleted) {
    Route(AdKind::Rewarded, Backups(), OnCompleted);
}

// ---- readiness ----

// In the fixed order of the networks, whatever the revenue.
bool AdsManager::AnyReady(AdKind kind) {
    // Backup is enough for all four, since only `ready` is used. The network is tested first
    // because `ready` is empty when the adapter is not set.
    std::vector<Candidate> all{Backup(max), Backup(ironSource), Backup(korvoAds), Backup(admob)};
    return std::any_of(all.begin(), all.end(), [kind](Candidate& c) { return c.network && c.ready(kind); });
}

bool AdsManager::IsInterstitialAdReady() {
    if (isNoAds) return false;
    // The same limit as in InterstitialStep: what is dropped there while below AdDuration is
    // reported as not ready here.
    return AnyReady(AdKind::Interstitial) && Now() - LastTimeShowFullScreenAd >= AdDuration;
}

bool AdsManager::IsRewardedAdReady() {
    // The flag and the interval are left out, in line with RewardedStep.
    return AnyReady(AdKind::Rewarded);
}

// ---- no-ads ----

void AdsManager::SetNoAds() {
    // The field takes effect at once; the stored value carries it to the next launch, where Awake
    // reads it.
    isNoAds = true;
    engine::Prefs::SetInt(NoAdsKey, 1);
    if (admob) {
        admob->HideBannerAd();
        // Hiding the banner alone would leave its refresh coroutine running.
        admob->StopCoroutineRefreshBannerAd();
    }
    if (max) max->HideBannerAd();
}

void AdsManager::SetExpireNoAds1Day() {
    // Takes effect at once, and no period is measured here. The flag is cleared before the
    // networks set up their ads, so an adapter that reads it finds them allowed.
    isNoAds = false;
    engine::Prefs::SetInt(NoAdsKey, 0);
    if (max) max->InititializeAllAds();
    if (ironSource) ironSource->InititializeAllAds();
    if (korvoAds) korvoAds->InititializeAllAds();
    if (admob) admob->InititializeAllAds();
}

// ---- banners ----

void AdsManager::ShowCollabsibleBannerAd() {
    // In this mode the call only creates admob's banner view and leaves max's banner as it is.
    if (IsUseFullCollapsibleBanner) {
        if (admob) admob->CreateBannerView();
        return;
    }
    // The other network's banner is hidden before this one is shown, so the two do not share the
    // screen.
    if (max) max->HideBannerAd();
    if (admob) admob->ShowBannerAd();
}

void AdsManager::ShowNormalBannerAd() {
    // In full collapsible mode a request for the normal banner changes nothing.
    if (IsUseFullCollapsibleBanner) return;
    if (admob) {
        admob->HideBannerAd();
        admob->StopCoroutineRefreshBannerAd();
    }
    if (max) max->ShowBannerAd();
}

void AdsManager::ShowAppOpenAd(bool ignoreAdDuration) {
    // The interval is not tested here; the choice to ignore it is passed on to the adapter.
    if (admob) admob->ShowAppOpenAd(ignoreAdDuration);
}

// ---- settings ----

void AdsManager::SetBackupNetwork(int id) {
    // Any other id is ignored and the current setting stays, so the cast yields only 0 or 1.
    if (id == 0 || id == 1) BackupAdNetwork = static_cast<BackupAdNetworkType>(id);
}

void AdsManager::SetAdTimeOut(float time) {
    // In game clock seconds, used from the next request on. A negative value would make even an ad
    // loaded just now count as stale.
    adTimeOut = time;
}

// ---- revenue ----

void AdsManager::ImmersiveAdsHandleAdPaidEvent(const sdk::AdValue& adValue) {
    // Single precision on purpose: the native SDK's figure is converted this way.
    const double revenue = static_cast<double>(static_cast<float>(adValue.value) / 1000000.0f);
    // The paid value arrives in millionths of the currency unit: 2500 is recorded as about 0.0025.
    sdk::Attribution::AdRevenue record("admob_sdk");
    record.SetRevenue(revenue, adValue.currencyCode);
    sdk::Attribution::Instance().TrackAdRevenue(record);
    // A native ad's paid value names no network (the holder has no response info), so the record
    // carries only its source and the line ends with an empty name; the full-screen and banner
    // reports name theirs.
    engine::Log::Info(
        fmt::format("Track Immersive Ad Revenue: {} - {}", record.revenue, record.adRevenueNetwork));
    // The same amount is sent a second time, as an event under its own key, apart from the revenue
    // record.
    sdk::Attribution::Event event(adImpressionKeyAdjust);
    event.SetRevenue(revenue, adValue.currencyCode);
    sdk::Attribution::Instance().TrackEvent(event);
}

// ---- test panel ----

void AdsManager::OnOpenMAXTestMode() {
    if (max) max->ShowMediationDebugger();
}

void AdsManager::OnOpenISTestMode() {
    if (ironSource) ironSource->ShowTestSuite();
}

void AdsManager::OnOpenAdmobTestMode() {
    if (admob) admob->ShowAdInspector();
}

// The registered names are separate strings, so renaming a C++ member does not change them.
// Requests that take a callback, such as ShowRewardedAd, are not registered.
void AdsManager::Describe(engine::TypeBuilder<AdsManager>& t) {
    t.Field("max", &AdsManager::max);
    t.Field("ironSource", &AdsManager::ironSource);
    t.Field("admob", &AdsManager::admob);
    t.Field("korvoAds", &AdsManager::korvoAds);
    t.Field("adImpressionKeyAdjust", &AdsManager::adImpressionKeyAdjust);
    t.Field("testMode", &AdsManager::testMode);
    t.Method("ShowInterstitialAd", &AdsManager::ShowInterstitialAd);
    t.Method("ShowFirstInterstitialAd", &AdsManager::ShowFirstInterstitialAd);
    t.Method("SetNoAds", &AdsManager::SetNoAds);
    t.Method("SetExpireNoAds1Day", &AdsManager::SetExpireNoAds1Day);
    t.Method("ShowCollabsibleBannerAd", &AdsManager::ShowCollabsibleBannerAd);
    t.Method("ShowNormalBannerAd", &AdsManager::ShowNormalBannerAd);
    t.Method("SetBackupNetwork", &AdsManager::SetBackupNetwork);
    t.Method("SetAdTimeOut", &AdsManager::SetAdTimeOut);
    t.Method("OnOpenMAXTestMode", &AdsManager::OnOpenMAXTestMode);
    t.Method("OnOpenISTestMode", &AdsManager::OnOpenISTestMode);
    t.Method("OnOpenAdmobTestMode", &AdsManager::OnOpenAdmobTestMode);
}

}  // namespace TORVEXA
