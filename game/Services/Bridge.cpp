/*
 * Passes game calls on to the ads, analytics and cross-promotion managers, each looked up anew on
 * every call; if a manager is missing, the call does nothing or returns false or 0. The rest keeps
 * a single bridge alive: Instance finds or creates it, Awake registers it or removes a duplicate,
 * and OnDestroy clears the registration and sets the quit flag. From then on Instance returns null
 * until ResetStaticState clears both.
 */
#include "game/Services/Bridge.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/Application.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/ProcessState.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "services/AdsManager/AdsManager.hpp"
#include "services/CrossAdsManager/CrossAdsManager.hpp"
#include "services/ServicesManager/ServicesManager.hpp"

namespace game {

namespace {

using TORVEXA::AdsManager;
using TORVEXA::CrossAdsManager;
using TORVEXA::ServicesManager;

// The registered bridge and the quit flag are process-wide: a fresh test world starts without
// them.
void RegisterProcessReset() {
    // A local static is initialised once, so it does not matter whether Instance or Awake gets
    // here first or how often they call.
    static const engine::ProcessStateRegistration once{"game Bridge", &Bridge::ResetStaticState};
}

// The level number with a "0" in front up to 9: 7 gives "07", 12 gives "12".
std::string TwoDigits(int lv) {
    return lv <= 9 ? fmt::format("0{}", lv) : fmt::format("{}", lv);
}

}  // namespace

Bridge* Bridge::Instance() {
    RegisterProcessReset();
    // Tested before anything else, so that a late call during shutdown does not create a new
    // bridge in a scene being torn down.
    if (applicationIsQuitting.load()) {
        engine::Log::Error(
            "[Singleton] Instance 'Bridge' already destroyed on application quit. Won't create again - "
            "returning null.");
        return nullptr;
    }
    Bridge* current = instance.load();
    if (current) return current;
    std::lock_guard lock(lockObject);
    // Read again under the lock: another thread may have registered a bridge between the first
    // read and getting the lock.
    current = instance.load();
    if (current) return current;
    engine::Engine* running = engine::Engine::Current();
    // Nothing is recorded in this case, so a later call with an engine running can still succeed.
    if (!running) return nullptr;
    engine::Scene& scene = running->scene();
    current = scene.FindObjectOfType<Bridge>();
    // Awake registers through the atomic and does not take lockObject. It must stay so: if it runs
    // inside AddComponent, this thread already holds the mutex, which is not recursive.
    if (!current) current = scene.CreateObject("Bridge")->AddComponent<Bridge>();
    instance.store(current);
    scene.DontDestroyOnLoad(current->gameObject());
    return current;
}

void Bridge::ResetStaticState() {
    // Both values have to go back together; with the flag left set, Instance would refuse even in
    // a fresh world.
    instance.store(nullptr);
    applicationIsQuitting.store(false);
}

void Bridge::Awake() {
    RegisterProcessReset();
    Bridge* expected = nullptr;
    // Three outcomes: an empty slot is taken by this bridge; a slot already holding this bridge,
    // stored by Instance, is accepted; a slot holding another one makes this a duplicate, and its
    // whole object is destroyed.
    if (!instance.compare_exchange_strong(expected, this) && expected != this) {
        scene()->Destroy(gameObject());
        return;
    }
    scene()->DontDestroyOnLoad(gameObject());
}

void Bridge::OnDestroy() {
    Bridge* expected = this;
    // The exchange succeeds only for the registered bridge. A duplicate removed by Awake fails it,
    // so its end neither clears the slot nor sets the quit flag.
    if (instance.compare_exchange_strong(expected, nullptr)) applicationIsQuitting.store(true);
}

void Bridge::Update() {
    ExecuteOnMainThread.Drain();
}

// ---- advertisements ----

void Bridge::ShowInterstitialAd(bool ignoreAdDuration) {
    engine::Log::Info("Show Interstitial Ad");
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd(ignoreAdDuration);
}

void Bridge::ShowFirstInterstitialAd() {
    engine::Log::Info("Show First Interstitial Ad");
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowFirstInterstitialAd();
}

void Bridge::ShowRewardedAd(std::function<void()> OnCompleted) {
    engine::Log::Info("Show Rewarded Ad");
    // With no manager the callback is dropped without being called, so a caller must not wait for
    // it to continue.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAd(std::move(OnCompleted));
}

bool Bridge::IsInterstitialAdReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsInterstitialAdReady();
}

bool Bridge::IsRewardedAdReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsRewardedAdReady();
}

void Bridge::ShowNormalBannerAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowNormalBannerAd();
}

void Bridge::ShowCollapsibleBannerAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowCollabsibleBannerAd();
}

void Bridge::SetNoAds() {
    engine::Log::Error("Set No Ads");
    if (AdsManager* ads = AdsManager::Instance()) ads->SetNoAds();
}

void Bridge::SetExpireNoAds1Day() {
    engine::Log::Error("SetExpireNoAds1Day");
    if (AdsManager* ads = AdsManager::Instance()) ads->SetExpireNoAds1Day();
}

// ---- analytics ----

float Bridge::GetAdDurationPopup() {
    ServicesManager* services = ServicesManager::Instance();
    // Zero also stands for a missing services manager; the caller cannot tell the two apart.
    return services ? services->AdDurationPopup : 0.0f;
}

void Bridge::SendEventToFirebase(const std::string& eventName) {
    if (ServicesManager* services = ServicesManager::Instance()) services->LogEventFirebase(eventName);
}

void Bridge::SendEventToAdjust(const std::string& eventToken) {
    if (ServicesManager* services = ServicesManager::Instance()) services->LogEventAdjust(eventToken);
}

void Bridge::SendEventLoadLevel(int lv) {
    engine::Log::Info("Load Level " + TwoDigits(lv));
    // Level 7 sends "LevelLoaded_07" and level 12 "LevelLoaded_12". The padding is part of the
    // event name, so changing it would split a level's counts over two names.
    SendEventToFirebase("LevelLoaded_" + TwoDigits(lv));
}

void Bridge::SendEventShowHint(int lv) {
    engine::Log::Info("Hint Level " + TwoDigits(lv));
    SendEventToFirebase("Hint_" + TwoDigits(lv));
}

// ---- cross-promotion ----

void Bridge::ShowCrossAds(engine::Transform* container, float scale, float delayShow) {
    if (!container) return;
    container->SetLocalScale({scale, scale, scale});
    // The panel is to be the only thing drawn in the container: its picture goes at once, not at
    // the end of the frame. Found by its registered name, so that any UI image type qualifies.
    if (const engine::TypeInfo* image = engine::Registry::Instance().Find("Image")) {
        engine::Component* picture = nullptr;
        for (const auto& component : container->gameObject()->components()) {
            if (image->Matches(component.get())) {
                // Only the first match is taken, and it is destroyed after the loop, because
                // removing a component here could invalidate the list being walked.
                picture = component.get();
                break;
            }
        }
        if (picture) container->scene()->DestroyImmediate(picture);
    }
    if (CrossAdsManager* cross = CrossAdsManager::Instance()) cross->ShowCrossAds(container, delayShow);
}

void Bridge::HideCrossAds(engine::Transform* /*container*/) {
    // The request names no container, so the argument has no influence on what is hidden.
    if (CrossAdsManager* cross = CrossAdsManager::Instance()) cross->HideCrossAds();
}

// ---- links ----

void Bridge::OpenRate() {
    // The identifier is appended with nothing in between, so storePageUrl has to end exactly where
    // the identifier belongs.
    engine::Application::OpenURL(storePageUrl + engine::Application::identifier);
}

void Bridge::TermsOfService() {
    engine::Application::OpenURL(termsOfServiceUrl);
}

void Bridge::PrivacyPolicy() {
    engine::Application::OpenURL(privacyPolicyUrl);
}

// Only part of the interface is registered by name. The rewarded ad, the ready queries, the Adjust
// and level events and the cross-promotion calls are not in the list.
void Bridge::Describe(engine::TypeBuilder<Bridge>& t) {
    t.Field("storePageUrl", &Bridge::storePageUrl);
    t.Field("termsOfServiceUrl", &Bridge::termsOfServiceUrl);
    t.Field("privacyPolicyUrl", &Bridge::privacyPolicyUrl);
    t.Method("ShowInterstitialAd", &Bridge::ShowInterstitialAd);
    t.Method("ShowFirstInterstitialAd", &Bridge::ShowFirstInterstitialAd);
    t.Method("ShowNormalBannerAd", &Bridge::ShowNormalBannerAd);
    t.Method("ShowCollapsibleBannerAd", &Bridge::ShowCollapsibleBannerAd);
    t.Method("SetNoAds", &Bridge::SetNoAds);
    t.Method("SetExpireNoAds1Day", &Bridge::SetExpireNoAds1Day);
    t.Method("SendEventToFirebase", &Bridge::SendEventToFirebase);
    t.Method("OpenRate", &Bridge::OpenRate);
    t.Method("TermsOfService", &Bridge::TermsOfService);
    t.Method("PrivacyPolicy", &Bridge::PrivacyPolicy);
}

}  // namespace game
