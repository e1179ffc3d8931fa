#pragma once
// The network of the collapsible banner and of the app-open ad, which also serves as one of the
// two backup networks for interstitials and rewarded ads. The SDK is told to raise every ad
// event on the main thread, so each callback is handled where it arrives; there is no queue.
//
// Banner: a new view is created and loaded; once it has loaded it replaces the one on screen,
// and a refresh routine creates the next one `bannerRefreshTime` seconds later, until the
// manager switches to the first network's banner, ads are removed, or (unless the collapsible
// banner is used everywhere) a load fails. Hiding waits 1 s and cannot be cancelled.
// App-open: loaded once at start, shown on every return to the foreground that passes the
// removal and pacing gates, reloaded after it closes or fails; it expires 4 hours after loading.
// Interstitial and rewarded: failed loads retry after 2, 4, 8, 16, 32, then every 64 seconds.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Clock.hpp"
#include "engine/Component.hpp"
#include "engine/Registry.hpp"
#include "engine/Routine.hpp"
#include "sdk/BannerNetwork.hpp"
#include "services/AdsManager/Mediations/FullScreenUnit.hpp"
#include "services/AdsManager/Mediations/SdkSubscriptions.hpp"
#include "services/AdsManager/Settings/AdmobSettings.hpp"

namespace TORVEXA {

class AdmobMediation final : public engine::Behaviour {
public:
    using Network = sdk::BannerNetwork;

    AdmobMediation();
    ~AdmobMediation() override;

    void LoadAdsSettings();
    void Initialize();
    void InititializeAllAds();
    bool IsInitialized() const { return isInitialized; }
    void ShowAdInspector();
    void OnAppStateChanged(Network::AppState state);

    void LoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd(bool ignoreAdDuration);

    void CreateBannerView();
    void LoadBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void StopCoroutineRefreshBannerAd();
    engine::Routine RefreshBannerAd();
    engine::Routine IEHideBannerAd();
    // The current banner counts as shown.
    bool IsShowingBannerAd() const { return isShowingBannerAd_; }
    // A refresh routine is waiting.
    bool IsBannerRefreshPending() const { return static_cast<bool>(refreshBannerRoutine_); }

    // Seconds between a banner's load and the next load; the remote "banner_refresh_time".
    float bannerRefreshTime = 15;
    // Takes only a positive time: a banner reloaded every frame, or never, is no refresh. The
    // current value stays otherwise, with a logged warning. A refresh already waiting keeps the
    // value it started with.
    void SetBannerRefreshTime(float time);

    void LoadInterstitialAd();
    void RegisterInterstitialAdEventHandlers(const std::shared_ptr<Network::InterstitialAd>& ad);
    void ShowInterstitialAd();
    bool IsInterstitialAdReady();
    void LoadRewardedAd();
    void RegisterRewardedAdEventHandlers(const std::shared_ptr<Network::RewardedAd>& ad);
    void ShowRewardedAd(std::function<void()> OnCompleted);
    bool IsRewardedAdReady();

    // Stays set after the reward: the next show replaces it.
    std::function<void()> OnRewardEarned;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<AdmobMediation>& t);

private:
    template <class Ad>
    struct Backup;
    template <class Ad>
    Backup<Ad> BackupOf();
    template <class Ad>
    void LoadBackup();
    template <class Ad>
    void OnBackupLoaded(std::shared_ptr<Ad> ad, const std::optional<Network::LoadAdError>& error);
    template <class Ad>
    void RegisterBackup(const std::shared_ptr<Ad>& ad);

    void OnInitialized(const std::optional<Network::InitializationStatus>& status);
    void OnAppOpenLoaded(std::shared_ptr<Network::AppOpenAd> ad,
                         const std::optional<Network::LoadAdError>& error);
    void OnBannerLoaded(const std::shared_ptr<Network::BannerView>& view);
    void OnBannerLoadFailed(const Network::LoadAdError& error);
    bool AdsRemoved() const;

    bool isInitialized = false;
    std::shared_ptr<AdmobSettings> admobSettings;
    std::string appOpenAdUnitId;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::shared_ptr<Network::AppOpenAd> appOpenAd;
    const engine::TimeSpan APPOPEN_TIMEOUT = engine::TimeSpan::FromSeconds(4 * 3600.0);
    engine::DateTime appOpenExpireTime;
    std::shared_ptr<Network::BannerView> bannerView;
    std::shared_ptr<Network::BannerView> currentBannerView;
    std::string testDeviceId;
    bool isLoadAdmobAds = false;
    bool isShowingBannerAd_ = false;
    std::shared_ptr<Network::InterstitialAd> interstitialAd;
    std::shared_ptr<Network::RewardedAd> rewardedAd;
    int retryInterstitialAttempt = 0;
    int retryRewardedAttempt = 0;
    bool isLoadingBannerAd = false;
    engine::RoutineHandle refreshBannerRoutine_;

    FullScreenUnit interstitialUnit_;
    FullScreenUnit rewardedUnit_;
    SdkSubscriptions subscriptions_;
};

}  // namespace TORVEXA
