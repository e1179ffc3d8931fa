#pragma once
// A level object fired once, when its `target` has stayed in its trigger for `holdTimeLimit`
// seconds in all (separate stays add up). A limit of 0 or less never fires.
#include "game/LevelPlay/InteractableObj.hpp"

namespace game {

class HoldOverObj final : public InteractableObj {
public:
    engine::Ref<engine::SceneObject> target;
    float holdTimeLimit = 0.0f;
    float _timer = 0.0f;
    std::vector<InteractAction> actions;

    void Start() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    std::vector<InteractAction>& Actions() override { return actions; }
    static void Describe(engine::TypeBuilder<HoldOverObj>& t);

private:
    bool done() const { return holdTimeLimit <= _timer; }
};

}  // namespace game
