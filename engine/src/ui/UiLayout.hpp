#pragma once
// Layout passes over the canvases of a scene (internal to the UI code).
#include <vector>

namespace engine {

class Canvas;
class RectTransform;
class Scene;
class Transform;

struct UiLayout {
    // Root canvases in the scene's hierarchy order; inactive ones only when asked.
    static std::vector<Canvas*> RootCanvases(Scene& scene, bool includeInactive);
    // Lays out a root canvas and everything below it, inactive objects included.
    static void LayOutCanvas(Canvas& canvas);
    static void LayOutAll(Scene& scene);
    static void LayOutChildren(Transform* t, const RectTransform* parentRect);
};

}  // namespace engine
