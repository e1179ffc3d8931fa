#pragma once
// The second primary network's adapter: one interstitial and one rewarded ad (no banner), loaded
// with the same growing retry delay as the first network, the revenue of each loaded ad entered
// in the advertisement manager's collections under "ironSource", impression revenue forwarded to
// analytics and attribution, the application's pause passed to the SDK, and the SDK's test
// suite. Without an app key in its settings record the whole network stays out of use.
//
// Threads: the SDK may raise the reward and the impression data on its own thread; they only
// log and queue on ExecuteOnMainThread, drained every frame. Every other SDK event is handled
// where it is raised and needs main-thread delivery.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/MainThreadQueue.hpp"
#include "engine/Registry.hpp"
#include "sdk/MediationB.hpp"
#include "services/AdsManager/Mediations/FullScreenUnit.hpp"
#include "services/AdsManager/Mediations/SdkSubscriptions.hpp"
#include "services/AdsManager/Settings/IronSourceSettings.hpp"

namespace TORVEXA {

class IronSourceMediation final : public engine::Behaviour {
public:
    IronSourceMediation();
    ~IronSourceMediation() override;

    std::shared_ptr<IronSourceSettings> ironSourceSettings;
    // Empty: the network is not used.
    std::string appKey;
    int retryInterstitialAttempt = 0;
    int retryRewardedAttempt = 0;
    // The completion of the rewarded show in progress; a later show replaces it.
    std::function<void()> OnRewardEarned;
    // Shared with the SDK handlers, which may push from the SDK's threads.
    std::shared_ptr<engine::MainThreadQueue> ExecuteOnMainThread;

    // Asks for the SDK's test suite; only takes effect when the app key is already set.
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
    void LaunchTestSuite();

    // The SDK's impression-data event: queues the revenue report (absent data sends nothing).
    void ImpressionSuccessEvent(const std::optional<sdk::MediationB::ImpressionData>& impressionData);

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<IronSourceMediation>& t);

private:
    using AdInfo = sdk::MediationB::AdInfo;
    using ErrorInfo = sdk::MediationB::ErrorInfo;

    void OnInitializationCompleted();
    void SetUpInterstitial();
    void SetUpRewarded();
    template <class Events>
    void AttachUnit(Events& events, FullScreenUnit IronSourceMediation::*unit);

    bool startRequested_ = false;
    bool interstitialSetUp_ = false;
    bool rewardedSetUp_ = false;
    bool impressionsAttached_ = false;
    FullScreenUnit interstitialUnit_;
    FullScreenUnit rewardedUnit_;
    SdkSubscriptions subscriptions_;
};

}  // namespace TORVEXA
