/*
 * Adds up the physics time the target spends in the trigger and fires the action list when the
 * total reaches the limit. The timer doubles as the fired mark, since a total at the limit turns
 * later calls away.
 */
#include "game/LevelPlay/HoldOverObj.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Time.hpp"

namespace game {

void HoldOverObj::Start() {
    InteractableObj::Start();
    _timer = 0.0f;
}

void HoldOverObj::OnTriggerStay2D(engine::Collider2D* other) {
    if (done() || !other) return;
    engine::SceneObject* staying =
        other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
    if (staying != target.Get()) return;
    // One physics step is added per call: with a limit of 0.5 and a step of 0.25, the second call
    // fires.
    _timer += engine::Time::fixedDeltaTime;
    if (done()) Fire(gameObject());
}

void HoldOverObj::Describe(engine::TypeBuilder<HoldOverObj>& t) {
    t.Field("target", &HoldOverObj::target);
    t.Field("holdTimeLimit", &HoldOverObj::holdTimeLimit);
    t.Field("_timer", &HoldOverObj::_timer);
    t.Field("actions", &HoldOverObj::actions);
}

}  // namespace game
