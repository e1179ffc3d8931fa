#include "services/AdsManager/AdsManager.hpp"

#include <fmt/format.h>

#include <utility>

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

constexpr const char* kMax = "max";
constexpr const char* kIronSource = "ironSource";

float Now() {
    return engine::Time::time;
}

// Walks the entries in their order: each later entry takes over unless the candidate's revenue
// is strictly greater, so equal revenues go to the entry added later.
std::string ChooseNetwork(const AdCollection& collection) {
    const AdCollection::Entry* candidate = nullptr;
    for (const auto& entry : collection.entries())
        if (!candidate || !(candidate->second.revenue > entry.second.revenue)) candidate = &entry;
    return candidate ? candidate->first : std::string();
}

// The other primary network's entry is older than `timeOut`.
bool IsStale(const AdCollection& collection, const char* key, float timeOut) {
    const AdCollection::Ad* ad = collection.Find(key);
    return ad && Now() - ad->loadTime > timeOut;
}

}  // namespace

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    isNoAds = engine::Prefs::GetInt(NoAdsKey, 0) == 1;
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
    engine::Ref<AdsManager> self(this);
    panel->btnShowMAXMediationDebugger.AddListener(this, [self] { self->OnOpenMAXTestMode(); });
    panel->btnShowIronSourceTestSuite.AddListener(this, [self] { self->OnOpenISTestMode(); });
    panel->btnShowAdmobAdInspector.AddListener(this, [self] { self->OnOpenAdmobTestMode(); });
    panel->OnOpen();
}

void AdsManager::Update() {
    ExecuteOnMainThread.Drain();
}

// ---- requests ----

void AdsManager::ShowInterstitialAd(bool ignoreAdDuration) {
    ExecuteOnMainThread.Push([this, ignoreAdDuration] { InterstitialStep(ignoreAdDuration); });
}

void AdsManager::ShowRewardedAd(std::function<void()> OnCompleted) {
    ExecuteOnMainThread.Push([this, OnCompleted = std::move(OnCompleted)] { RewardedStep(OnCompleted); });
}

void AdsManager::ShowFirstInterstitialAd() {
    ExecuteOnMainThread.Push([this] { FirstInterstitialStep(); });
}

void AdsManager::InterstitialStep(bool ignoreAdDuration) {
    if (isNoAds) return;
    if (Now() - LastTimeShowFullScreenAd < AdDuration && !ignoreAdDuration) return;
    // Before any network is asked: a request that finds nothing still restarts the interval.
    LastTimeShowFullScreenAd = Now();
    if (InterstitialAdCollection.empty()) {
        ShowBackupInterstitialAd();
        return;
    }
    const bool maxFirst = ChooseNetwork(InterstitialAdCollection) == kMax;
    auto maxReady = [&] { return max && max->IsInterstitialAdReady(); };
    auto ironSourceReady = [&] { return ironSource && ironSource->IsInterstitialAdReady(); };
    if (maxFirst) {
        if (maxReady()) {
            max->ShowInterstitialAd();
            if (ironSource && IsStale(InterstitialAdCollection, kIronSource, adTimeOut))
                ironSource->LoadInterstitialAd();
        } else if (ironSourceReady()) {
            ironSource->ShowInterstitialAd();
        } else {
            ShowBackupInterstitialAd();
        }
    } else {
        if (ironSourceReady()) {
            ironSource->ShowInterstitialAd();
            if (max && IsStale(InterstitialAdCollection, kMax, adTimeOut)) max->LoadInterstitialAd();
        } else if (maxReady()) {
            max->ShowInterstitialAd();
        } else {
            ShowBackupInterstitialAd();
        }
    }
}

void AdsManager::RewardedStep(const std::function<void()>& OnCompleted) {
    LastTimeShowFullScreenAd = Now();
    if (RewardedAdCollection.empty()) {
        ShowBackupRewardedAd(OnCompleted);
        return;
    }
    const bool maxFirst = ChooseNetwork(RewardedAdCollection) == kMax;
    auto maxReady = [&] { return max && max->IsRewardedAdReady(); };
    auto ironSourceReady = [&] { return ironSource && ironSource->IsRewardedAdReady(); };
    if (maxFirst) {
        if (maxReady()) {
            max->ShowRewardedAd(OnCompleted);
            if (ironSource && IsStale(RewardedAdCollection, kIronSource, adTimeOut))
                ironSource->LoadRewardedAd();
        } else if (ironSourceReady()) {
            ironSource->ShowRewardedAd(OnCompleted);
        } else {
            ShowBackupRewardedAd(OnCompleted);
        }
    } else {
        if (ironSourceReady()) {
            ironSource->ShowRewardedAd(OnCompleted);
            if (max && IsStale(RewardedAdCollection, kMax, adTimeOut)) max->LoadRewardedAd();
        } else if (maxReady()) {
            max->ShowRewardedAd(OnCompleted);
        } else {
            ShowBackupRewardedAd(OnCompleted);
        }
    }
}

void AdsManager::FirstInterstitialStep() {
    if (isNoAds) return;
    if (max && max->IsFirstInterstitialAdReady()) {
        max->ShowFirstInterstitialAd();
    } else {
        ShowBackupInterstitialAd();
    }
}

void AdsManager::ShowBackupInterstitialAd() {
    auto admobReady = [&] { return admob && admob->IsInterstitialAdReady(); };
    auto korvoReady = [&] { return korvoAds && korvoAds->IsInterstitialAdReady(); };
    switch (BackupAdNetwork) {
        case BackupAdNetworkType::Admob:
            if (admobReady()) {
                admob->ShowInterstitialAd();
            } else if (korvoReady()) {
                korvoAds->ShowInterstitialAd();
            } else {
                engine::Log::Info("Interstitial Ad is not ready");
            }
            return;
        case BackupAdNetworkType::KorvoAds:
            if (korvoReady()) {
                korvoAds->ShowInterstitialAd();
            } else if (admobReady()) {
                admob->ShowInterstitialAd();
            } else {
                engine::Log::Info("Interstitial Ad is not ready");
            }
            return;
    }
    engine::Log::Info("default");
}

void AdsManager::ShowBackupRewardedAd(std::function<void()> OnCompleted) {
    auto admobReady = [&] { return admob && admob->IsRewardedAdReady(); };
    auto korvoReady = [&] { return korvoAds && korvoAds->IsRewardedAdReady(); };
    switch (BackupAdNetwork) {
        case BackupAdNetworkType::Admob:
            if (admobReady()) {
                admob->ShowRewardedAd(std::move(OnCompleted));
            } else if (korvoReady()) {
                korvoAds->ShowRewardedAd(std::move(OnCompleted));
            } else {
                engine::Log::Info("Rewarded Ad is not ready");
            }
            return;
        case BackupAdNetworkType::KorvoAds:
            if (korvoReady()) {
                korvoAds->ShowRewardedAd(std::move(OnCompleted));
            } else if (admobReady()) {
                admob->ShowRewardedAd(std::move(OnCompleted));
            } else {
                engine::Log::Info("Rewarded Ad is not ready");
            }
            return;
    }
    engine::Log::Info("default");
}

// ---- readiness ----

bool AdsManager::IsInterstitialAdReady() {
    if (isNoAds) return false;
    const bool held =
        (max && max->IsInterstitialAdReady()) || (ironSource && ironSource->IsInterstitialAdReady()) ||
        (korvoAds && korvoAds->IsInterstitialAdReady()) || (admob && admob->IsInterstitialAdReady());
    return held && Now() - LastTimeShowFullScreenAd >= AdDuration;
}

bool AdsManager::IsRewardedAdReady() {
    return (max && max->IsRewardedAdReady()) || (ironSource && ironSource->IsRewardedAdReady()) ||
           (korvoAds && korvoAds->IsRewardedAdReady()) || (admob && admob->IsRewardedAdReady());
}

// ---- no-ads ----

void AdsManager::SetNoAds() {
    isNoAds = true;
    engine::Prefs::SetInt(NoAdsKey, 1);
    if (admob) {
        admob->HideBannerAd();
        admob->StopCoroutineRefreshBannerAd();
    }
    if (max) max->HideBannerAd();
}

void AdsManager::SetExpireNoAds1Day() {
    isNoAds = false;
    engine::Prefs::SetInt(NoAdsKey, 0);
    if (max) max->InititializeAllAds();
    if (ironSource) ironSource->InititializeAllAds();
    if (korvoAds) korvoAds->InititializeAllAds();
    if (admob) admob->InititializeAllAds();
}

// ---- banners ----

void AdsManager::ShowCollabsibleBannerAd() {
    if (IsUseFullCollapsibleBanner) {
        if (admob) admob->CreateBannerView();
        return;
    }
    if (max) max->HideBannerAd();
    if (admob) admob->ShowBannerAd();
}

void AdsManager::ShowNormalBannerAd() {
    if (IsUseFullCollapsibleBanner) return;
    if (admob) {
        admob->HideBannerAd();
        admob->StopCoroutineRefreshBannerAd();
    }
    if (max) max->ShowBannerAd();
}

void AdsManager::ShowAppOpenAd(bool ignoreAdDuration) {
    if (admob) admob->ShowAppOpenAd(ignoreAdDuration);
}

// ---- settings ----

void AdsManager::SetBackupNetwork(int id) {
    if (id == 0 || id == 1) BackupAdNetwork = static_cast<BackupAdNetworkType>(id);
}

void AdsManager::SetAdTimeOut(float time) {
    adTimeOut = time;
}

// ---- revenue ----

void AdsManager::ImmersiveAdsHandleAdPaidEvent(const sdk::AdValue& adValue) {
    // Single precision on purpose: the native SDK's figure is converted this way.
    const double revenue = static_cast<double>(static_cast<float>(adValue.value) / 1000000.0f);
    sdk::Attribution::AdRevenue record("admob_sdk");
    record.SetRevenue(revenue, adValue.currencyCode);
    sdk::Attribution::Instance().TrackAdRevenue(record);
    engine::Log::Info(
        fmt::format("Track Immersive Ad Revenue: {} - {}", record.revenue, record.adRevenueNetwork));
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
