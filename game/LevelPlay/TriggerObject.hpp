#pragma once
// A level object fired when its `Target` enters its trigger; it reports `Target`.
#include "game/LevelPlay/InteractableObj.hpp"

namespace game {

class TriggerObject final : public InteractableObj {
public:
    engine::Ref<engine::SceneObject> Target;
    std::vector<InteractAction> actions;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    std::vector<InteractAction>& Actions() override { return actions; }
    static void Describe(engine::TypeBuilder<TriggerObject>& t);

protected:
    engine::SceneObject* NextStepObject() override { return Target.Get(); }
};

}  // namespace game
