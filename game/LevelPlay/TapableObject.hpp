#pragma once
// A level object fired by a tap. Placeholder until the interactable objects are built: a tap
// only raises `beforeDoListActions`, as the start of its (still missing) action list would.
#include "game/LevelPlay/InteractableObj.hpp"

namespace game {

class TapableObject : public InteractableObj {
public:
    void OnClick();

    static void Describe(engine::TypeBuilder<TapableObject>& t);
};

}  // namespace game
