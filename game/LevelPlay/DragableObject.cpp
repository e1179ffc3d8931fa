#include "game/LevelPlay/DragableObject.hpp"

#include "engine/Registry.hpp"

namespace game {

void DragableObject::OnClick() {}
void DragableObject::Dragging() {}
void DragableObject::DragEnd() {}
void DragableObject::ReturnPos() {}

void DragableObject::Describe(engine::TypeBuilder<DragableObject>& t) {
    t.Method("OnClick", &DragableObject::OnClick);
    t.Method("DragEnd", &DragableObject::DragEnd);
    t.Method("ReturnPos", &DragableObject::ReturnPos);
}

}  // namespace game
