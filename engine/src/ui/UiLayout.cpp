#include "UiLayout.hpp"

#include "engine/Canvas.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Scene.hpp"

namespace engine {

namespace {
void Collect(SceneObject* obj, bool includeInactive, std::vector<Canvas*>& out) {
    if (obj->IsDestroying() || (!includeInactive && !obj->activeInHierarchy())) return;
    if (auto* c = obj->GetComponent<Canvas>()) {
        out.push_back(c);  // canvases below it are nested, not roots
        return;
    }
    for (Transform* child : obj->transform()->children()) Collect(child->gameObject(), includeInactive, out);
}
}  // namespace

std::vector<Canvas*> UiLayout::RootCanvases(Scene& scene, bool includeInactive) {
    std::vector<Canvas*> out;
    for (SceneObject* root : scene.roots()) Collect(root, includeInactive, out);
    return out;
}

void UiLayout::LayOutChildren(Transform* t, const RectTransform* parentRect) {
    for (Transform* child : t->children()) {
        auto* rt = child->gameObject()->GetComponent<RectTransform>();
        if (rt) rt->LayOut(parentRect);
        LayOutChildren(child, rt);
    }
}

void UiLayout::LayOutCanvas(Canvas& canvas) {
    if (RectTransform* rt = canvas.DriveRoot()) LayOutChildren(canvas.transform(), rt);
}

void UiLayout::LayOutAll(Scene& scene) {
    for (Canvas* c : RootCanvases(scene, true)) LayOutCanvas(*c);
}

}  // namespace engine
