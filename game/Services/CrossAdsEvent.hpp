#pragma once
// Placed by a screen on one of its elements: shows the cross-promotion panel inside `container`,
// and hides it, through the bridge.
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Registry.hpp"
#include "engine/Transform.hpp"

namespace game {

class CrossAdsEvent final : public engine::Behaviour {
public:
    // The element the panel is shown in.
    engine::Ref<engine::Transform> container;
    // Uniform scale given to the container before the panel is shown.
    float scale = 1.0f;

    // The panel appears in the container 0.5 seconds later.
    void ShowCrossAds();
    void HideCrossAds();

    static void Describe(engine::TypeBuilder<CrossAdsEvent>& t);
};

}  // namespace game
