/*
 * Ties the members of an action record to the names under which level data gives them. One flat
 * list serves all the action types, so a record carries fields that its own type ignores.
 * InteractableObj::DoAction later reads the filled record.
 */
#include "game/LevelPlay/InteractAction.hpp"

#include "engine/Registry.hpp"

namespace game {

// A member added to the record needs a line here too, or it keeps its default whatever the
// template says. Renaming a string cuts off the content that uses the old name.
void InteractAction::Describe(engine::TypeBuilder<InteractAction>& t) {
    t.Field("type", &InteractAction::type);
    t.Field("targetObj", &InteractAction::targetObj);
    // Read by the timed types; ShowHide and ControlRigidbody ignore it.
    t.Field("actionDuration", &InteractAction::actionDuration);
    t.Field("shows", &InteractAction::shows);
    t.Field("hides", &InteractAction::hides);
    t.Field("smoothLineMove", &InteractAction::smoothLineMove);
    t.Field("targetTrans", &InteractAction::targetTrans);
    t.Field("moveCompleted", &InteractAction::moveCompleted);
    t.Field("targetAngle", &InteractAction::targetAngle);
    t.Field("rotateCompleted", &InteractAction::rotateCompleted);
    t.Field("startValue", &InteractAction::startValue);
    t.Field("endValue", &InteractAction::endValue);
    t.Field("blurObj", &InteractAction::blurObj);
    t.Field("waitCompleted", &InteractAction::waitCompleted);
    t.Field("shakeStrength", &InteractAction::shakeStrength);
    t.Field("shakeVibrato", &InteractAction::shakeVibrato);
    t.Field("shakeRandomness", &InteractAction::shakeRandomness);
    t.Field("fadeFrom", &InteractAction::fadeFrom);
    t.Field("fadeTo", &InteractAction::fadeTo);
    t.Field("spritesToFade", &InteractAction::spritesToFade);
    t.Field("rb2d", &InteractAction::rb2d);
    t.Field("rb_simulated", &InteractAction::rb_simulated);
    t.Field("resetVelocity", &InteractAction::resetVelocity);
    t.Field("freeze", &InteractAction::freeze);
}

}  // namespace game
