#pragma once
// A level object fired by an editor-bound call of DoListActions.
#include "game/LevelPlay/InteractableObj.hpp"

namespace game {

class DoActions final : public InteractableObj {
public:
    std::vector<InteractAction> actions;

    // Fires while idle; level content binds it to events.
    void DoListActions();

    std::vector<InteractAction>& Actions() override { return actions; }
    static void Describe(engine::TypeBuilder<DoActions>& t);
};

}  // namespace game
