#pragma once
// A level object fired once, when its `Target` has entered its trigger `numOfCount` times.
// It makes no true-step report, and writes its next-step line even when it reports nothing.
#include "game/LevelPlay/InteractableObj.hpp"

namespace game {

class CountTriggerObject final : public InteractableObj {
public:
    engine::Ref<engine::SceneObject> Target;
    int numOfCount = 0;
    int count = 0;
    bool countCompleted = false;
    std::vector<InteractAction> actions;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    std::vector<InteractAction>& Actions() override { return actions; }
    static void Describe(engine::TypeBuilder<CountTriggerObject>& t);

protected:
    void EndSteps() override;
};

}  // namespace game
