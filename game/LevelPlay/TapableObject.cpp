#include "game/LevelPlay/TapableObject.hpp"

#include "engine/Registry.hpp"

namespace game {

void TapableObject::OnClick() {
    beforeDoListActions.Invoke();
}

void TapableObject::Describe(engine::TypeBuilder<TapableObject>& t) {
    t.Method("OnClick", &TapableObject::OnClick);
}

}  // namespace game
