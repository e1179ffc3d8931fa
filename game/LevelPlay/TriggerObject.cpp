#include "game/LevelPlay/TriggerObject.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Time.hpp"

namespace game {

namespace {
// The scene object of the body that entered: the body's own object, or the collider's.
engine::SceneObject* BodyObject(engine::Collider2D* other) {
    if (!other) return nullptr;
    if (engine::Rigidbody2D* body = other->attachedRigidbody()) return body->gameObject();
    return other->gameObject();
}
}  // namespace

void TriggerObject::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::SceneObject* entered = BodyObject(other);
    if (!entered || entered != Target.Get() || isActing) return;
    Fire(Target.Get());
}

void TriggerObject::Describe(engine::TypeBuilder<TriggerObject>& t) {
    t.Field("Target", &TriggerObject::Target);
    t.Field("actions", &TriggerObject::actions);
}

}  // namespace game
