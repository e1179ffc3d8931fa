// The body component's side of the physics layer: registration with the world and the live
// accessors of a body. The world does the Box2D work (PhysicsWorld*.cpp).
#include <box2d/box2d.h>

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Physics2D.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    // Without a world nothing happens, and the accessors work on the stored values.
    if (PhysicsWorld* w = Physics2D::world()) w->Register(this);
}
void Rigidbody2D::OnDisable() {
    // Asks the component's own world_, not the current global one, so a body that has none is left
    // alone.
    if (world_) world_->Unregister(this);
}
void Rigidbody2D::OnDestroy() {
    if (world_) world_->Unregister(this);
}

Vector2 Rigidbody2D::velocity() const {
    // While a body exists Box2D holds the true value and velocity_ may be stale; DestroyBody
    // copies it back.
    if (body_) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    if (body_) return body_->GetAngularVelocity() * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    // With a body this is the physics pose, which does not show a transform edit until the next
    // sync.
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle, so a turn and a quarter reads 450.
    if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
    return transform()->eulerAngles().z;
}

// Just records the target; a second call before it is used replaces the first.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    hasMove_ = true;
    moveTarget_ = p;
}

// Without a body, forces and impulses add up separately until BuildBody hands them over. Input
// that is not finite is ignored, as it would spoil the sum for good.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (body_) {
        if (mode == ForceMode2D::Impulse) {
            body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        } else {
            body_->ApplyForceToCenter({force.x, force.y}, true);
        }
        return;
    }
    (mode == ForceMode2D::Impulse ? pendingImpulse_ : pendingForce_) += force;
}

}  // namespace engine
