/*
 * Counts the target's entries into the trigger and hands over to the base's Fire at the wanted
 * number. The completed flag then closes the trigger, and the base comes back to EndSteps once the
 * list has played.
 */
#include "game/LevelPlay/CountTriggerObject.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Time.hpp"

namespace game {

void CountTriggerObject::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isActing || countCompleted || !other) return;
    // A collider on a child counts as the object that holds its rigidbody, so Target has to be
    // that object.
    engine::SceneObject* entered =
        other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
    if (entered != Target.Get()) return;
    ++count;
    // With numOfCount 3 the third entry gets through; with 0 the first one does.
    if (count < numOfCount) return;
    count = numOfCount;
    countCompleted = true;
    Fire(nullptr, false);
}

void CountTriggerObject::EndSteps() {
    engine::Log::Info(gameObject()->name() + " check next step.");
    if (!ignoreCheckHint) ReportNextStep(false);
    FinishList();
}

void CountTriggerObject::Describe(engine::TypeBuilder<CountTriggerObject>& t) {
    t.Field("Target", &CountTriggerObject::Target);
    t.Field("numOfCount", &CountTriggerObject::numOfCount);
    t.Field("count", &CountTriggerObject::count);
    t.Field("countCompleted", &CountTriggerObject::countCompleted);
    t.Field("actions", &CountTriggerObject::actions);
}

}  // namespace game
