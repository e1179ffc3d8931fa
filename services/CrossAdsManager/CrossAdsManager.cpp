#include "services/CrossAdsManager/CrossAdsManager.hpp"

#include <fmt/format.h>

#include "engine/Log.hpp"

namespace TORVEXA {

void CrossAdsManager::ShowCrossAds(engine::Transform* containter, float delay) {
    engine::Log::Debug("CrossAdsManager placeholder: ShowCrossAds({}, {})",
                       containter ? containter->Path() : std::string("none"), delay);
}

void CrossAdsManager::HideCrossAds() {
    engine::Log::Debug("CrossAdsManager placeholder: HideCrossAds");
}

}  // namespace TORVEXA
