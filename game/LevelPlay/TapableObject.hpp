#pragma once
// A level object fired by a tap, which the level's touch routing delivers as OnClick. It
// reports its next step without a log line.
#include "game/LevelPlay/InteractableObj.hpp"

namespace game {

class TapableObject : public InteractableObj {
public:
    std::vector<InteractAction> actions;

    void OnClick();

    std::vector<InteractAction>& Actions() override { return actions; }
    static void Describe(engine::TypeBuilder<TapableObject>& t);

protected:
    void EndSteps() override;
};

}  // namespace game
