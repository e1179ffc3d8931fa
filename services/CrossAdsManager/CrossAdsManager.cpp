#include "services/CrossAdsManager/CrossAdsManager.hpp"

#include <fmt/format.h>

#include "engine/Log.hpp"

namespace TORVEXA {

void CrossAdsManager::ShowCrossAds(engine::Transform* containter, float delay) {
    engine::Log::Info(fmt::format("CrossAdsManager placeholder: ShowCrossAds({}, {})",
                                  containter ? containter->Path() : std::string("none"), delay));
}

void CrossAdsManager::HideCrossAds() {
    engine::Log::Info("CrossAdsManager placeholder: HideCrossAds");
}

}  // namespace TORVEXA
