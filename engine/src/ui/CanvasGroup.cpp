/*
 * Walks from an object up to the root and folds the enabled groups met on the way, its own
 * included: alphas multiply, and interaction needs every group to agree.
 */
#include "engine/CanvasGroup.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const SceneObject* obj, F&& f) {
    for (const SceneObject* o = obj; o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) f(*g);
}
}  // namespace

bool CanvasGroup::IsRaycastLocationValid(Vector2 /*screenPoint*/) const {
    return blocksRaycasts;
}

// Groups nest by multiplying: 0.5 inside 0.5 gives 0.25, and no group at all gives 1.
float CanvasGroup::GroupAlpha(const SceneObject* obj) {
    float a = 1.0f;
    ForEachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject* obj) {
    bool allowed = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

}  // namespace engine
