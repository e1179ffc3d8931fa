/*
 * Lets a component reach its name and scene through its owner, and hands a behaviour's enabling
 * and routines to that scene.
 */
#include "engine/Component.hpp"

#include "engine/Log.hpp"
#include "engine/Scene.hpp"

namespace engine {

Component::~Component() {
    // Keeps the name findable by id after destruction; without an owner it is empty.
    RecordDeadName(id(), owner_ ? owner_->name() : std::string{});
}

Scene* Component::scene() const {
    return owner_->scene();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    scene()->RefreshBehaviour(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // Refused only when both hold: not live and inactive in the hierarchy.
    if (!live_ && !gameObject()->activeInHierarchy()) {
        // As in the original engine: an inactive object cannot run routines.
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return scene()->routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    scene()->routines().Stop(handle);
}
void Behaviour::StopAllCoroutines() {
    scene()->routines().StopAllOf(id());
}

}  // namespace engine
