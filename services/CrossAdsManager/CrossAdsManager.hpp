#pragma once
// PLACEHOLDER of the cross-promotion manager until it is built: a service singleton whose two
// operations the bridge calls only log.
#include "engine/Transform.hpp"
#include "services/Utils/Singleton.hpp"

namespace TORVEXA {

class CrossAdsManager final : public Singleton<CrossAdsManager> {
public:
    // Shows a random downloaded promotion in `containter` after `delay` seconds.
    void ShowCrossAds(engine::Transform* containter, float delay);
    void HideCrossAds();
};

}  // namespace TORVEXA
