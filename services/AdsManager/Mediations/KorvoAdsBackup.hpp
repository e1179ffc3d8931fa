#pragma once
// PLACEHOLDER of the backup network adapter until that adapter is built: it loads its settings
// record, never has a placement loaded (so both readiness tests are false) and only logs the
// operations the advertisement manager calls, so that the manager's fallback order runs.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "services/AdsManager/Settings/KorvoAdsSettings.hpp"

namespace TORVEXA {

class KorvoAdsBackup final : public engine::Behaviour {
public:
    std::shared_ptr<KorvoAdsSettings> korvoAdsSettings;
    std::string korvoAdsGameId;
    std::string korvoAdsInterstitialAdUnitId;
    std::string korvoAdsRewardedAdUnitId;
    bool isInterstitialAdLoaded = false;
    bool isRewardedAdLoaded = false;

    void LoadAdsSettings();
    void Initialize();
    void InititializeAllAds();
    // The game id is set and the placement has loaded.
    bool IsInterstitialAdReady();
    bool IsRewardedAdReady();
    void ShowInterstitialAd();
    void ShowRewardedAd(std::function<void()> OnCompleted);
};

}  // namespace TORVEXA
