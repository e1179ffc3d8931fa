#include "game/Services/Bridge.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Ref.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"

namespace game {

namespace {
engine::Ref<Bridge> registered;

std::string TwoDigits(int lv) {
    std::string digits = std::to_string(lv);
    if (lv <= 9) digits.insert(digits.begin(), '0');
    return digits;
}
}  // namespace

Bridge* Bridge::Instance() {
    if (Bridge* b = registered.Get()) return b;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    engine::Scene& scene = engine->scene();
    Bridge* found = scene.FindObjectOfType<Bridge>(true);
    if (!found) found = scene.CreateObject("Bridge")->AddComponent<Bridge>();
    scene.DontDestroyOnLoad(found->gameObject());
    registered = found;
    return found;
}

void Bridge::ShowInterstitialAd(bool /*ignoreAdDuration*/) {
    engine::Log::Info("Show Interstitial Ad");
}
void Bridge::ShowFirstInterstitialAd() {
    engine::Log::Info("Show First Interstitial Ad");
}
bool Bridge::IsInterstitialAdReady() {
    return interstitialAdReady;
}
void Bridge::SetExpireNoAds1Day() {
    engine::Log::Error("SetExpireNoAds1Day");
}
float Bridge::GetAdDurationPopup() {
    return adDurationPopup;
}
void Bridge::SendEventLoadLevel(int lv) {
    engine::Log::Info("Load Level " + TwoDigits(lv));
}
void Bridge::SendEventShowHint(int lv) {
    engine::Log::Info("Hint Level " + TwoDigits(lv));
}

void Bridge::Describe(engine::TypeBuilder<Bridge>& t) {
    t.Method("ShowInterstitialAd", &Bridge::ShowInterstitialAd);
    t.Method("ShowFirstInterstitialAd", &Bridge::ShowFirstInterstitialAd);
}

}  // namespace game
