#include "services/AdsManager/Mediations/MAXMediation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/Log.hpp"
#include "engine/Ref.hpp"
#include "engine/Time.hpp"
#include "sdk/Analytics.hpp"
#include "sdk/Attribution.hpp"
#include "services/AdsManager/AdsManager.hpp"

namespace TORVEXA {

namespace {

using AdInfo = sdk::MediationA::AdInfo;
using ErrorInfo = sdk::MediationA::ErrorInfo;

constexpr const char* kNetworkKey = "max";

sdk::MediationA& Sdk() {
    return sdk::MediationA::Instance();
}

// 2, 4, 8, 16, 32, then 64 seconds for every further failure.
float RetryDelay(int attempt) {
    return static_cast<float>(1 << std::min(6, attempt));
}

// The revenue report of one paid impression; runs on the main thread.
engine::MainThreadQueue::Action ImpressionReport(AdInfo info) {
    return [info = std::move(info)] {
        const double amount = info.revenue;
        std::vector<sdk::Analytics::Parameter> parameters{
            {"ad_platform", "AppLovin"},
            {"ad_source", info.networkName},
            {"ad_unit_name", info.adUnitIdentifier},
            {"ad_format", info.adFormat},
            {"currency", "USD"},
            {"value", amount},
        };
        engine::Log::Info(fmt::format("Interstitial Ad Revenue: {}", amount));
        sdk::Analytics::Instance().LogEvent("ad_impression", std::move(parameters));

        sdk::Attribution::AdRevenue record("applovin_max_sdk");
        record.SetRevenue(amount, "USD");
        record.adRevenueNetwork = info.networkName;
        record.adRevenueUnit = info.adUnitIdentifier;
        record.adRevenuePlacement = info.placement;
        sdk::Attribution::Instance().TrackAdRevenue(record);

        if (AdsManager* manager = AdsManager::Instance()) {
            sdk::Attribution::Event event(manager->adImpressionKeyAdjust);
            event.SetRevenue(amount, "USD");
            sdk::Attribution::Instance().TrackEvent(event);
        }
    };
}

}  // namespace

MAXMediation::MAXMediation() : ExecuteOnMainThread(std::make_shared<engine::MainThreadQueue>()) {}

MAXMediation::~MAXMediation() = default;

template <class Source, class Handler>
void MAXMediation::Attach(Source& source, Handler handler) {
    int token = source.Subscribe(std::move(handler));
    detach_.push_back([&source, token] { source.Unsubscribe(token); });
}

void MAXMediation::LoadAdsSettings() {
    maxSettings = MAXSettings::LoadInstance();
    if (!maxSettings) return;  // the load error is logged; every ad kind stays off
    maxSdkKey = maxSettings->maxSdkKey;
    bannerAdUnitId = maxSettings->androidBannerAdUnitID;
    interstitialAdUnitId = maxSettings->androidInterstitialAdUnitID;
    rewardedAdUnitId = maxSettings->androidRewardedAdUnitID;
    firstInterstitialID = maxSettings->androidFirstInterstitialAdUnitID;
}

void MAXMediation::Initialize() {
    if (isInitialized || startRequested_) return;
    startRequested_ = true;
    engine::Ref<MAXMediation> self(this);
    Attach(Sdk().OnSdkInitialized, [self](const sdk::MediationA::SdkConfiguration&) {
        if (MAXMediation* s = self.Get()) s->OnSdkInitialized();
    });
    Sdk().Initialize();
}

void MAXMediation::OnSdkInitialized() {
    engine::Log::Info("MAX SDK Initialized");
    isInitialized = true;
    InititializeAllAds();
}

void MAXMediation::InititializeAllAds() {
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;  // the application is quitting
    if (!manager->isNoAds) {
        SetUpBanner();
        SetUpInterstitial();
        LoadFirstInterstitialAd();
    }
    SetUpRewarded();
}

// ---- banner ----

void MAXMediation::SetUpBanner() {
    if (bannerAdUnitId.empty() || bannerSetUp_) return;
    bannerSetUp_ = true;
    engine::Ref<MAXMediation> self(this);
    Attach(Sdk().Banner.OnAdLoaded, [self](const std::string&, const AdInfo&) {
        MAXMediation* s = self.Get();
        if (!s) return;
        s->isBannerAdReady_ = true;
        if (s->isBannerInQueue_) s->ShowBannerAd();
    });
    auto queue = ExecuteOnMainThread;
    Attach(Sdk().Banner.OnAdRevenuePaid,
           [queue](const std::string&, const AdInfo& info) { queue->Push(ImpressionReport(info)); });
    Sdk().CreateBanner(bannerAdUnitId, sdk::MediationA::BannerPosition::BottomCenter);
    Sdk().SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    Sdk().SetBannerBackgroundColor(bannerAdUnitId, {1, 1, 1, 1});
}

void MAXMediation::ShowBannerAd() {
    AdsManager* manager = AdsManager::Instance();
    if (!manager || manager->isNoAds) return;
    isBannerInQueue_ = true;
    if (isBannerAdReady_ && !isShowingBannerAd_) {
        engine::Log::Info("Showing Max banner view.");
        Sdk().ShowBanner(bannerAdUnitId);
        isShowingBannerAd_ = true;
    }
}

void MAXMediation::HideBannerAd() {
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
        engine::Ref<MAXMediation> self(this);
        auto& events = Sdk().Interstitial;
        Attach(events.OnAdLoaded, [self](const std::string& unit, const AdInfo& info) {
            engine::Log::Info("OnInterstitialAdLoaded");
            MAXMediation* s = self.Get();
            if (!s || unit != s->interstitialAdUnitId) return;
            s->retryInterstitialAttempt = 0;
            if (AdsManager* manager = AdsManager::Instance())
                manager->InterstitialAdCollection[kNetworkKey] = {info.revenue, engine::Time::time};
        });
        Attach(events.OnAdLoadFailed, [self](const std::string& unit, const ErrorInfo& error) {
            engine::Log::Info("OnInterstitialAdLoadFailed: " + error.ToString());
            MAXMediation* s = self.Get();
            if (!s || unit != s->interstitialAdUnitId) return;
            s->retryInterstitialAttempt += 1;
            s->Invoke("LoadInterstitialAd", RetryDelay(s->retryInterstitialAttempt));
        });
        Attach(events.OnAdDisplayFailed, [self](const std::string& unit, const ErrorInfo&, const AdInfo&) {
            MAXMediation* s = self.Get();
            if (s && unit == s->interstitialAdUnitId) s->LoadInterstitialAd();
        });
        Attach(events.OnAdHidden, [self](const std::string& unit, const AdInfo&) {
            MAXMediation* s = self.Get();
            if (!s || unit != s->interstitialAdUnitId) return;
            if (AdsManager* manager = AdsManager::Instance())
                manager->LastTimeShowFullScreenAd = engine::Time::time;
            s->LoadInterstitialAd();
        });
        auto queue = ExecuteOnMainThread;
        Attach(events.OnAdRevenuePaid,
               [queue](const std::string&, const AdInfo& info) { queue->Push(ImpressionReport(info)); });
    }
    LoadInterstitialAd();
}

bool MAXMediation::IsInterstitialAdReady() {
    return !interstitialAdUnitId.empty() && Sdk().IsInterstitialReady(interstitialAdUnitId);
}

void MAXMediation::ShowInterstitialAd() {
    if (interstitialAdUnitId.empty()) return;
    Sdk().ShowInterstitial(interstitialAdUnitId);
}

void MAXMediation::LoadInterstitialAd() {
    if (interstitialAdUnitId.empty()) return;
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
    if (firstInterstitialID.empty()) return;
    engine::Log::Info("Load First Interstitial Ad");
    Sdk().LoadInterstitial(firstInterstitialID);
}

// ---- rewarded ----

void MAXMediation::SetUpRewarded() {
    if (rewardedAdUnitId.empty()) return;
    if (!rewardedSetUp_) {
        rewardedSetUp_ = true;
        engine::Ref<MAXMediation> self(this);
        auto& events = Sdk().Rewarded;
        Attach(events.OnAdLoaded, [self](const std::string&, const AdInfo& info) {
            engine::Log::Info("OnRewardedAdLoaded");
            MAXMediation* s = self.Get();
            if (!s) return;
            s->retryRewardedAttempt = 0;
            if (AdsManager* manager = AdsManager::Instance())
                manager->RewardedAdCollection[kNetworkKey] = {info.revenue, engine::Time::time};
        });
        Attach(events.OnAdLoadFailed, [self](const std::string&, const ErrorInfo& error) {
            engine::Log::Info("OnRewardedAdLoadFailed: " + error.ToString());
            MAXMediation* s = self.Get();
            if (!s) return;
            s->retryRewardedAttempt += 1;
            s->Invoke("LoadRewardedAd", RetryDelay(s->retryRewardedAttempt));
        });
        Attach(events.OnAdDisplayFailed, [self](const std::string&, const ErrorInfo&, const AdInfo&) {
            if (MAXMediation* s = self.Get()) s->LoadRewardedAd();
        });
        Attach(events.OnAdHidden, [self](const std::string&, const AdInfo&) {
            MAXMediation* s = self.Get();
            if (!s) return;
            if (AdsManager* manager = AdsManager::Instance())
                manager->LastTimeShowFullScreenAd = engine::Time::time;
            s->LoadRewardedAd();
        });
        // Raised on the SDK's thread: only the queue is touched there; the queued action finds
        // the component again on the main thread.
        auto queue = ExecuteOnMainThread;
        Attach(events.OnAdReceivedReward,
               [queue, self](const std::string&, const sdk::MediationA::Reward&, const AdInfo&) {
                   engine::Log::Info("Rewarded ad received reward");
                   queue->Push([self] {
                       MAXMediation* s = self.Get();
                       if (!s || !s->OnRewardEarned) return;
                       auto completion = std::exchange(s->OnRewardEarned, nullptr);
                       completion();
                   });
               });
        Attach(events.OnAdRevenuePaid,
               [queue](const std::string&, const AdInfo& info) { queue->Push(ImpressionReport(info)); });
    }
    LoadRewardedAd();
}

bool MAXMediation::IsRewardedAdReady() {
    return !rewardedAdUnitId.empty() && Sdk().IsRewardedAdReady(rewardedAdUnitId);
}

void MAXMediation::ShowRewardedAd(std::function<void()> OnCompleted) {
    OnRewardEarned = std::move(OnCompleted);
    if (rewardedAdUnitId.empty()) return;
    Sdk().ShowRewardedAd(rewardedAdUnitId);
}

void MAXMediation::LoadRewardedAd() {
    if (rewardedAdUnitId.empty()) return;
    engine::Log::Info("Load Rewarded Ad");
    Sdk().LoadRewardedAd(rewardedAdUnitId);
}

void MAXMediation::ShowMediationDebugger() {
    Sdk().ShowMediationDebugger();
}

void MAXMediation::TrackAdImpression(const std::string& /*adUnitId*/, const AdInfo& adInfo) {
    ExecuteOnMainThread->Push(ImpressionReport(adInfo));
}

void MAXMediation::Update() {
    ExecuteOnMainThread->Drain();
}

void MAXMediation::OnDestroy() {
    for (auto& detach : detach_) detach();
    detach_.clear();
}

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
