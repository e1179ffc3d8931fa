#pragma once
// The backup network with placements: a loaded flag per placement, a show on request, and the
// reward and the reload of a shown placement run on the main thread. Failures are only logged,
// never retried; no revenue is reported. Without a game id the network stays out of use.
//
// Threads: the SDK may call the show listener on its own thread. Every show callback is put
// whole on ExecuteOnMainThread, so flags, the clock and the log of game state are touched only
// in the per-frame pass.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "engine/MainThreadQueue.hpp"
#include "engine/Registry.hpp"
#include "sdk/BackupNetwork.hpp"
#include "services/AdsManager/Settings/KorvoAdsSettings.hpp"

namespace TORVEXA {

class KorvoAdsBackup final : public engine::Behaviour {
public:
    KorvoAdsBackup();

    bool isInitialized = false;
    std::shared_ptr<KorvoAdsSettings> korvoAdsSettings;
    // Empty: the network is not used.
    std::string korvoAdsGameId;
    std::string korvoAdsInterstitialAdUnitId;
    std::string korvoAdsRewardedAdUnitId;
    // The completion of the rewarded show in progress; a later show replaces it.
    std::function<void()> OnRewardEarned;
    // Shared with the SDK's listeners, which may push from the SDK's threads.
    std::shared_ptr<engine::MainThreadQueue> ExecuteOnMainThread;
    // The placement has loaded and has not finished or failed a show since.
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

    // The SDK's listener callbacks (main thread; the show callbacks come through the queue).
    void OnInitializationComplete();
    void OnInitializationFailed(sdk::BackupNetwork::InitializationError error, const std::string& message);
    void OnAdLoaded(const std::string& placementId);
    void OnAdFailedToLoad(const std::string& placementId, sdk::BackupNetwork::LoadError error,
                          const std::string& message);
    void OnShowFailure(const std::string& placementId, sdk::BackupNetwork::ShowError error,
                       const std::string& message);
    void OnShowStart(const std::string& placementId);
    void OnShowClick(const std::string& placementId);
    void OnShowComplete(const std::string& placementId, sdk::BackupNetwork::ShowCompletionState state);

    void Update() override;

    static void Describe(engine::TypeBuilder<KorvoAdsBackup>& t);

private:
    void Load(const std::string& placementId);
    void Show(const std::string& placementId);
    void Reload(const std::string& placementId);
};

}  // namespace TORVEXA
