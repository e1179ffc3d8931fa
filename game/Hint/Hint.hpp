#pragma once
// One hint step of a level.
//
// Placeholder until the hint steps are built: showing logs the step and switches its object
// on, hiding switches it off; the reports of the level objects are not judged yet.
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Hint : public engine::Behaviour {
public:
    bool isShowingHint = false;
    engine::Ref<engine::SceneObject> targetObject;

    virtual void ShowHint();
    virtual void HideHint();
    virtual void CheckTrueStep(engine::SceneObject* obj);
    virtual void CheckNextStep(engine::SceneObject* obj);

    static void Describe(engine::TypeBuilder<Hint>& t);
};

}  // namespace game
