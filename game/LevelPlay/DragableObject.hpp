#pragma once
// A level object the player picks up and drags. Placeholder until the draggable object is
// built: the four operations the level's touch routing calls, doing nothing yet.
#include "game/LevelPlay/InteractableObj.hpp"

namespace game {

class DragableObject : public InteractableObj {
public:
    virtual void OnClick();
    virtual void Dragging();
    virtual void DragEnd();
    virtual void ReturnPos();

    static void Describe(engine::TypeBuilder<DragableObject>& t);
};

}  // namespace game
