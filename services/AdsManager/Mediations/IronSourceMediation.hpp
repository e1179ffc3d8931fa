#pragma once
// PLACEHOLDER of the second primary network's adapter until that adapter is built: it loads its
// settings record, answers every readiness test with false and only logs the operations the
// advertisement manager calls, so that the manager's fallback order runs.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "services/AdsManager/Settings/IronSourceSettings.hpp"

namespace TORVEXA {

class IronSourceMediation final : public engine::Behaviour {
public:
    std::shared_ptr<IronSourceSettings> ironSourceSettings;
    std::string appKey;

    void EnableTestSuite();
    void LoadAdsSettings();
    void Initialize();
    void InititializeAllAds();
    bool IsInterstitialAdReady();
    void ShowInterstitialAd();
    void LoadInterstitialAd();
    bool IsRewardedAdReady();
    void ShowRewardedAd(std::function<void()> OnCompleted);
    void LoadRewardedAd();
    void ShowTestSuite();
};

}  // namespace TORVEXA
