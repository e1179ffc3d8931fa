/*
 * Divides the screen's aspect by the canvas scaler's reference aspect and enlarges the camera's
 * orthographic size or field of view by the inverse when the screen is narrower.
 */
#include "game/Utils/ResponsiveView.hpp"

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"

namespace game {

void ResponsiveView::Awake() {
    c = GetComponent<engine::Camera>();
    engine::Camera* camera = c.Get();
    engine::CanvasScaler* scaler = UICanvas.Get();
    if (!camera || !scaler) {
        engine::Log::Error("ResponsiveView needs a camera and the interface's canvas scaler");
        return;
    }
    const engine::Vector2 reference = scaler->referenceResolution;
    ratio = (static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height)) /
            (reference.x / reference.y);
    if (camera->orthographic) {
        const float size = camera->orthographicSize / ratio;
        // A 1080x2400 screen against a 1080x1920 reference gives 0.45 / 0.5625 = 0.8, so size 5
        // becomes 6.25. Ratios above 1 would shrink the view and are dropped here.
        if (size > camera->orthographicSize) camera->orthographicSize = size;
    } else {
        const float fov = camera->fieldOfView / ratio;
        if (fov > camera->fieldOfView) camera->fieldOfView = fov;
    }
}

void ResponsiveView::Describe(engine::TypeBuilder<ResponsiveView>& t) {
    t.Field("UICanvas", &ResponsiveView::UICanvas);
    t.Field("c", &ResponsiveView::c);
    t.Field("ratio", &ResponsiveView::ratio);
}

}  // namespace game
