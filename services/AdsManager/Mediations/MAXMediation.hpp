#pragma once
// The first primary network's adapter: starts the mediation SDK, keeps the normal banner at the
// bottom of the screen, loads and shows one interstitial and one rewarded unit (retrying failed
// loads after 2, 4, 8, 16, 32 and then every 64 seconds), reports each loaded ad's revenue to the
// advertisement manager under "max", forwards every paid impression to analytics and attribution,
// and owns the second interstitial unit that serves only the start-up interstitial.
//
// Threads: the SDK may raise the reward and revenue reports on its own thread; they only log and
// queue on ExecuteOnMainThread, which this component drains every frame. Every other SDK event is
// handled where it is raised and needs main-thread delivery.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "engine/MainThreadQueue.hpp"
#include "engine/Registry.hpp"
#include "sdk/MediationA.hpp"
#include "services/AdsManager/Mediations/FullScreenUnit.hpp"
#include "services/AdsManager/Mediations/SdkSubscriptions.hpp"
#include "services/AdsManager/Settings/MAXSettings.hpp"

namespace TORVEXA {

class MAXMediation final : public engine::Behaviour {
public:
    MAXMediation();
    ~MAXMediation() override;

    bool isInitialized = false;
    std::shared_ptr<MAXSettings> maxSettings;
    // Copied from the record; not passed to the SDK.
    std::string maxSdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    int retryInterstitialAttempt = 0;
    int retryRewardedAttempt = 0;
    // The completion of the rewarded show in progress; a later show replaces it.
    std::function<void()> OnRewardEarned;
    // Shared with the SDK handlers, which may push from the SDK's threads.
    std::shared_ptr<engine::MainThreadQueue> ExecuteOnMainThread;
    // The start-up interstitial unit, from the record; empty turns the start-up unit off.
    std::string firstInterstitialID;

    // The banner is on screen.
    bool IsShowingBannerAd() const { return isShowingBannerAd_; }
    // The banner has loaded at least once.
    bool IsBannerAdReady() const { return isBannerAdReady_; }
    // A banner is wanted: it shows once loaded.
    bool IsBannerInQueue() const { return isBannerInQueue_; }

    void LoadAdsSettings();
    void Initialize();
    void InititializeAllAds();

    void ShowBannerAd();
    void HideBannerAd();

    bool IsInterstitialAdReady();
    void ShowInterstitialAd();
    void LoadInterstitialAd();

    bool IsFirstInterstitialAdReady();
    void ShowFirstInterstitialAd();
    void LoadFirstInterstitialAd();

    bool IsRewardedAdReady();
    void ShowRewardedAd(std::function<void()> OnCompleted);
    void LoadRewardedAd();

    void ShowMediationDebugger();

    // Every paid impression (banner, both interstitial units, rewarded): queues its report.
    void TrackAdImpression(const std::string& adUnitId, const sdk::MediationA::AdInfo& adInfo);

    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<MAXMediation>& t);

private:
    using AdInfo = sdk::MediationA::AdInfo;
    using ErrorInfo = sdk::MediationA::ErrorInfo;

    void SetUpBanner();
    void SetUpInterstitial();
    void SetUpRewarded();
    void OnSdkInitialized(const sdk::MediationA::SdkConfiguration& configuration);
    void OnBannerLoaded(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialLoaded(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialLoadFailed(const std::string& adUnitId, const ErrorInfo& error);
    void OnInterstitialDisplayFailed(const std::string& adUnitId, const ErrorInfo& error,
                                     const AdInfo& adInfo);
    void OnInterstitialHidden(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedLoaded(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedLoadFailed(const std::string& adUnitId, const ErrorInfo& error);
    void OnRewardedDisplayFailed(const std::string& adUnitId, const ErrorInfo& error, const AdInfo& adInfo);
    void OnRewardedHidden(const std::string& adUnitId, const AdInfo& adInfo);
    // The revenue-paid handler: it may run on the SDK's thread and only queues.
    auto QueueImpression();

    bool isShowingBannerAd_ = false;
    bool isBannerAdReady_ = false;
    bool isBannerInQueue_ = false;
    bool bannerSetUp_ = false;
    bool interstitialSetUp_ = false;
    bool rewardedSetUp_ = false;
    bool startRequested_ = false;
    FullScreenUnit interstitialUnit_;
    FullScreenUnit rewardedUnit_;
    SdkSubscriptions subscriptions_;
};

}  // namespace TORVEXA
