#pragma once
// Widens the camera once, when created, so that a screen narrower than the interface's
// reference aspect still shows the reference aspect's full width. Wider screens keep the view.
#include "engine/Camera.hpp"
#include "engine/Canvas.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace game {

class ResponsiveView final : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasScaler> UICanvas;
    engine::Ref<engine::Camera> c;
    float ratio = 1.0f;  // screen aspect / reference aspect

    void Awake() override;

    static void Describe(engine::TypeBuilder<ResponsiveView>& t);
};

}  // namespace game
