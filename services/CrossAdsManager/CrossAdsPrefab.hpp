#pragma once
// The component on the root of the cross-promotion panel template. Its references are authored
// in the template; the tap action is set by the cross-promotion manager, and the panel's button
// calls ClickCrossAds.
#include <functional>

#include "engine/AnimationCurve.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Text.hpp"
#include "engine/Transform.hpp"

namespace TORVEXA {

class CrossAdsPrefab final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Text> textGameName;
    // The video frame: an image with a canvas group, scaled and faded in.
    engine::Ref<engine::SceneObject> viewFrame;
    engine::Ref<engine::SceneObject> objCrossAds;
    // The ease of the frame's scale-in.
    engine::AnimationCurve curveIn;
    std::function<void()> OnClickCross;

    void ClickCrossAds();

    static void Describe(engine::TypeBuilder<CrossAdsPrefab>& t);
};

}  // namespace TORVEXA
