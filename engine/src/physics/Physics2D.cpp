/*
 * Forwards calls to the current engine's PhysicsWorld, which world() looks up anew on each call,
 * so no state is held here. With no current engine, queries come back empty, gravity reads (0,
 * -9.81) and the setter and sync do nothing. OverlapPoint and Raycast run the matching All query
 * and keep its front element, so they cost as much as it does.
 */
#include "engine/Physics2D.hpp"

namespace engine {

PhysicsWorld* Physics2D::world() {
    Engine* e = Engine::Current();
    return e ? &e->Get<PhysicsWorld>() : nullptr;
}

Vector2 Physics2D::gravity() {
    PhysicsWorld* w = world();
    return w ? w->gravity() : Vector2{0.0f, -9.81f};
}

void Physics2D::SetGravity(Vector2 g) {
    if (PhysicsWorld* w = world()) w->SetGravity(g);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    PhysicsWorld* w = world();
    return w ? w->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto all = RaycastAll(origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    PhysicsWorld* w = world();
    return w ? w->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask) {
    Vector2 d = end - start;
    // RaycastAll normalises the direction, so d need not be a unit vector. From (0, 0) to (3, 4)
    // the length is 5.
    return RaycastAll(start, d, d.magnitude(), layerMask);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = world()) w->SyncTransforms();
}

}  // namespace engine
