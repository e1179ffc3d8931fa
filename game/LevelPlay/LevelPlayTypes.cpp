/*
 * Registers the level component, the interactable objects and their action record under their type
 * names, then calls on the helper registration, so one call covers both groups. A new interactable
 * type needs a line here and an entry in the list LevelContentCheck keeps.
 */
#include "game/LevelPlay/CountTriggerObject.hpp"
#include "game/LevelPlay/DoActions.hpp"
#include "game/LevelPlay/DragableObject.hpp"
#include "game/LevelPlay/HoldOverObj.hpp"
#include "game/LevelPlay/InteractAction.hpp"
#include "game/LevelPlay/InteractableObj.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/LevelPlay/LevelHelperTypes.hpp"
#include "game/LevelPlay/TapableObject.hpp"
#include "game/LevelPlay/TriggerObject.hpp"
#include "game/Utils/GameTypes.hpp"

namespace game {

// The level and what its templates are made of: interactable objects, their action records and
// the level helpers.
void RegisterLevelPlayTypes(engine::Registry& registry) {
    using engine::Behaviour;
    registry.Register<Level, Behaviour>("Level");
    // Stands ahead of the types that name it as their base.
    registry.Register<InteractableObj, Behaviour>("InteractableObj");
    // Has no base because it is a record held in action lists, not a component.
    registry.Register<InteractAction>("InteractAction");
    registry.Register<DoActions, InteractableObj>("DoActions");
    registry.Register<TapableObject, InteractableObj>("TapableObject");
    registry.Register<TriggerObject, InteractableObj>("TriggerObject");
    registry.Register<CountTriggerObject, InteractableObj>("CountTriggerObject");
    registry.Register<HoldOverObj, InteractableObj>("HoldOverObj");
    registry.Register<DragableObject, InteractableObj>("DragableObject");
    RegisterLevelHelperTypes(registry);
}

}  // namespace game
