/*
 * Finds where the object at a scene path appears on screen, through its rectangle under a canvas
 * or else through the camera.
 */
#include "engine/ScreenPoints.hpp"

#include "engine/RectTransform.hpp"
#include "engine/Renderer.hpp"
#include "engine/Scene.hpp"
#include "engine/ScreenProjector.hpp"

namespace engine {

std::optional<Vector2> ScreenPositionOf(Scene& scene, const std::string& path,
                                        const ScreenProjector* camera) {
    SceneObject* obj = scene.Find(path);
    if (!obj || !obj->activeInHierarchy() || obj->IsDestroying()) return std::nullopt;
    // A rectangle outside any canvas falls through to the camera route.
    if (auto* rt = obj->GetComponent<RectTransform>(); rt && rt->rootCanvas()) return rt->ScreenCenter();
    if (!camera) return std::nullopt;
    Vector3 centre = obj->transform()->position();
    // An enabled renderer gives the middle of its bounds, which may differ from the transform's
    // position.
    if (auto* r = obj->GetComponent<Renderer>(); r && r->enabled()) centre = r->bounds().center;
    Vector3 s = camera->WorldToScreenPoint(centre);
    return Vector2{s.x, s.y};
}

}  // namespace engine
