#pragma once
// Settings inherited by everything under an object: `alpha` multiplies the alpha of the graphics
// below; `interactable` false makes every button and toggle below non-interactable;
// `blocksRaycasts` false hides the subtree from the UI ray cast. Only enabled groups count.
#include "engine/Component.hpp"
#include "engine/EventSystem.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class CanvasGroup final : public Behaviour, public RaycastFilter {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

    // Products over the enabled groups on the object and above it.
    static float GroupAlpha(const SceneObject* obj);
    static bool GroupsAllowInteraction(const SceneObject* obj);
};

}  // namespace engine
