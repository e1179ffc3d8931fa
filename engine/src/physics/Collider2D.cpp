// The collider component's side of the physics layer: registration with the world, the body it
// belongs to, and what collisions and ray hits report. The world does the Box2D work
// (PhysicsWorld*.cpp).
#include <box2d/box2d.h>

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Physics2D.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

namespace {
uint32_t NextColliderSerial() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace

Collider2D::Collider2D(Kind kind) : kind_(kind), serial_(NextColliderSerial()) {}
Collider2D::~Collider2D() = default;

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (registered_ && !needsAttach_) return attached_.Get();
    // Not yet placed by the world: the body it will belong to.
    for (const SceneObject* o = gameObject(); o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = Physics2D::world()) w->Register(this);
}
void Collider2D::OnDisable() {
    if (world_) world_->Unregister(this);
}
void Collider2D::OnDestroy() {
    if (world_) world_->Unregister(this);
}

// ---- Collision2D and hits ------------------------------------------------------------------

SceneObject* Collision2D::gameObject() const {
    if (Rigidbody2D* rb = rigidbody.Get()) return rb->gameObject();
    if (Collider2D* c = collider.Get()) return c->gameObject();
    return nullptr;
}

Transform* Collision2D::transform() const {
    SceneObject* o = gameObject();
    return o ? o->transform() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    if (Collider2D* c = collider.Get()) return c->transform();
    return nullptr;
}

}  // namespace engine
