/*
 * Ties each level helper class to the name under which the engine's registry knows it. It runs as
 * the last step of RegisterLevelPlayTypes, after the interactable objects. The names must stay the
 * same as the type strings in the templates, and LevelContentCheck compares against several of
 * them as well.
 */
#include "game/LevelPlay/LevelHelperTypes.hpp"

#include "engine/Registry.hpp"
#include "game/LevelPlay/AlternativeOrder.hpp"
#include "game/LevelPlay/AnimationTransitor.hpp"
#include "game/LevelPlay/Character.hpp"
#include "game/LevelPlay/DrawLineRealTime.hpp"
#include "game/LevelPlay/FadeSprite.hpp"
#include "game/LevelPlay/MergeObjManager.hpp"
#include "game/LevelPlay/MoveObjBetween2Point.hpp"
#include "game/LevelPlay/SolveMath.hpp"
#include "game/LevelPlay/SolveMathManager.hpp"
#include "game/LevelPlay/SwapableObj.hpp"
#include "game/LevelPlay/TransformUtils.hpp"

namespace game {

void RegisterLevelHelperTypes(engine::Registry& registry) {
    using engine::Behaviour;
    // Registered without a base, unlike the rest, which name Behaviour: it is a plain record and
    // not a component.
    registry.Register<ChangeAnim>("ChangeAnim");
    registry.Register<AnimationTransitor, Behaviour>("AnimationTransitor");
    registry.Register<Character, Behaviour>("Character");
    registry.Register<MoveObjBetween2Point, Behaviour>("MoveObjBetween2Point");
    registry.Register<SolveMath, Behaviour>("SolveMath");
    registry.Register<SolveMathManager, Behaviour>("SolveMathManager");
    registry.Register<SwapableObj, Behaviour>("SwapableObj");
    registry.Register<MergeObjManager, Behaviour>("MergeObjManager");
    registry.Register<DrawLineRealTime, Behaviour>("DrawLineRealTime");
    registry.Register<FadeSprite, Behaviour>("FadeSprite");
    registry.Register<TransformUtils, Behaviour>("TransformUtils");
    registry.Register<AlternativeOrder, Behaviour>("AlternativeOrder");
}

}  // namespace game
