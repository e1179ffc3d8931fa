#include "game/LevelPlay/InteractableObj.hpp"

#include "engine/Registry.hpp"

namespace game {

void InteractableObj::Describe(engine::TypeBuilder<InteractableObj>& t) {
    t.Field("ignoreCheckHint", &InteractableObj::ignoreCheckHint);
    t.Field("beforeDoListActions", &InteractableObj::beforeDoListActions);
    t.Field("actionsCompleted", &InteractableObj::actionsCompleted);
}

}  // namespace game
