/*
 * Builds a scene object around a Transform placed first in its component list, and passes changes
 * of active state and new components on to the scene.
 */
#include "engine/SceneObject.hpp"

#include "engine/Scene.hpp"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string name) : name_(std::move(name)), scene_(scene) {
    auto* t = new Transform();
    t->owner_ = this;
    transform_ = t;
    components_.emplace_back(t);
}

SceneObject::~SceneObject() {
    // Components go first, while their owner still answers name().
    while (components_.size() > 1) components_.pop_back();
    // Index 0 holds the constructor's Transform, so it outlives the components popped above.
    components_.clear();
    RecordDeadName(id(), name_);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    scene_->RefreshActive(this);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    if (Behaviour* b = c->AsBehaviour()) scene_->AddBehaviour(b);
    // Marked before the scene refreshes it, so a late arrival shares its owner's pending
    // destruction.
    if (destroying_) c->destroying_ = true;
    scene_->RefreshComponent(c);
    return c;
}

}  // namespace engine
