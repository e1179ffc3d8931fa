#include "services/AdsManager/AdsManager.hpp"

#include "engine/Engine.hpp"
#include "engine/Ref.hpp"
#include "engine/Scene.hpp"

namespace TORVEXA {

namespace {
engine::Ref<AdsManager> registered;
}

AdsManager* AdsManager::Instance() {
    if (AdsManager* m = registered.Get()) return m;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    engine::Scene& scene = engine->scene();
    AdsManager* found = scene.FindObjectOfType<AdsManager>(true);
    if (!found) found = scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
    scene.DontDestroyOnLoad(found->gameObject());
    registered = found;
    return found;
}

void AdsManager::ImmersiveAdsHandleAdPaidEvent(const sdk::AdValue& /*adValue*/) {}

}  // namespace TORVEXA
