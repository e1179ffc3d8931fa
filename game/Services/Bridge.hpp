#pragma once
// The one door through which the game reaches the services package: interstitial, rewarded and
// start-up ads, the banner switch, the one-day ad removal, analytics events, the store, terms
// and privacy pages, and the cross-promotion panel. It holds no policy: each operation writes at
// most one log line and forwards.
//
// A process-wide component, found in the scene or created on first use, kept across scene loads;
// once the registered bridge has been destroyed (as the application quits) Instance refuses with
// an error and returns none. The registered instance and the quit flag are atomics.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "engine/Component.hpp"
#include "engine/MainThreadQueue.hpp"
#include "engine/Registry.hpp"
#include "engine/Transform.hpp"

namespace game {

class Bridge final : public engine::Behaviour {
public:
    static Bridge* Instance();
    // Back to the state of a fresh process: several test worlds run in one process.
    static void ResetStaticState();

    // Emptied every frame; nothing in the game puts an action on it.
    engine::MainThreadQueue ExecuteOnMainThread;
    // Links. The store page is this address followed by the app's package identifier.
    std::string storePageUrl = "market://details?id=";
    std::string termsOfServiceUrl = "https://torvexa.com/terms-of-service";
    std::string privacyPolicyUrl = "https://torvexa.com/privacy-policy";

    void ShowInterstitialAd(bool ignoreAdDuration);
    void ShowFirstInterstitialAd();
    // `OnCompleted` runs only when a network grants the reward; never when none has an ad.
    void ShowRewardedAd(std::function<void()> OnCompleted);
    bool IsInterstitialAdReady();
    bool IsRewardedAdReady();
    void ShowNormalBannerAd();
    void ShowCollapsibleBannerAd();
    void SetNoAds();
    void SetExpireNoAds1Day();
    // Seconds between in-level ad notices.
    float GetAdDurationPopup();
    void SendEventToFirebase(const std::string& eventName);
    void SendEventToAdjust(const std::string& eventToken);
    void SendEventLoadLevel(int lv);
    void SendEventShowHint(int lv);
    // Scales the container, takes its own picture away and has the panel shown in it after
    // `delayShow` seconds.
    void ShowCrossAds(engine::Transform* container, float scale, float delayShow);
    void HideCrossAds(engine::Transform* container);
    void OpenRate();
    void TermsOfService();
    void PrivacyPolicy();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Bridge>& t);

private:
    static inline std::atomic<Bridge*> instance{nullptr};
    static inline std::mutex lockObject;
    static inline std::atomic<bool> applicationIsQuitting{false};
};

}  // namespace game
