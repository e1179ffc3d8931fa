#pragma once
// PLACEHOLDER of the collapsible-banner, app-open and backup adapter until that adapter is built:
// it loads its settings record, answers every readiness test with false and only logs the
// operations the advertisement manager calls, so that the manager's fallback order and banner
// switch run.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "services/AdsManager/Settings/AdmobSettings.hpp"

namespace TORVEXA {

class AdmobMediation final : public engine::Behaviour {
public:
    void LoadAdsSettings();
    void Initialize();
    void InititializeAllAds();
    bool IsInterstitialAdReady();
    bool IsRewardedAdReady();
    void ShowInterstitialAd();
    void ShowRewardedAd(std::function<void()> OnCompleted);
    void CreateBannerView();
    void ShowBannerAd();
    void HideBannerAd();
    void StopCoroutineRefreshBannerAd();
    void ShowAppOpenAd(bool ignoreAdDuration);
    void ShowAdInspector();

    // Seconds between a banner's load and the next load; the remote "banner_refresh_time".
    float bannerRefreshTime = 15;
    // Takes only a positive time: a banner reloaded every frame, or never, is no refresh. The
    // current value stays otherwise, with a logged warning. A refresh already waiting keeps the
    // value it started with.
    void SetBannerRefreshTime(float time);

private:
    std::shared_ptr<AdmobSettings> admobSettings;
};

}  // namespace TORVEXA
