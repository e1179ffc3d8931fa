#pragma once
// The game's door to advertisements, analytics and links.
//
// Placeholder until the services are built: Instance finds the bridge in the scene or creates
// one (kept across scene loads); the operations the level life cycle calls write the bridge's
// log lines and forward nothing. The notice interval and the interstitial readiness are plain
// values here (`adDurationPopup`, `interstitialAdReady`) until they come from the services.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Bridge final : public engine::Behaviour {
public:
    static Bridge* Instance();

    float adDurationPopup = 0.0f;
    bool interstitialAdReady = false;

    void ShowInterstitialAd(bool ignoreAdDuration);
    void ShowFirstInterstitialAd();
    bool IsInterstitialAdReady();
    void SetExpireNoAds1Day();
    float GetAdDurationPopup();
    void SendEventLoadLevel(int lv);
    void SendEventShowHint(int lv);

    static void Describe(engine::TypeBuilder<Bridge>& t);
};

}  // namespace game
