#pragma once
// What the physics world's source files share: the Box2D tuning, id packing for user data,
// small numeric guards and the query callbacks. Internal to the physics layer.
#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "Shapes.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

namespace physics {

inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;
inline constexpr float kFriction = 0.4f;
// Rays longer than this lose all precision in floats; the content lives within a few units.
inline constexpr float kMaxRayDistance = 1e5f;
inline constexpr float kPoseTolerance = 1e-5f;

inline uintptr_t Pack(ObjectId id) {
    return (static_cast<uintptr_t>(id.index) << 32) | id.generation;
}
inline ObjectId Unpack(uintptr_t v) {
    return {static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v & 0xffffffffu)};
}

// The collider a fixture was made for. Only colliders ever go into fixture user data, and the
// id's generation proves the slot still holds that collider.
inline Collider2D* ColliderOf(b2Fixture* f) {
    return static_cast<Collider2D*>(Object::Resolve(Unpack(f->GetUserData().pointer)));
}

// Resolves ids that only ever name objects of type T, without a dynamic_cast.
template <class T>
T* As(ObjectId id) {
    return static_cast<T*>(Object::Resolve(id));
}

inline b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

inline float ClampMass(float m) {
    return std::isfinite(m) ? std::clamp(m, 0.0001f, 1e6f) : 1.0f;
}
inline float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
inline bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool SameRot(const b2Rot& a, const b2Rot& b) {
    return std::fabs(a.s - b.s) <= kPoseTolerance && std::fabs(a.c - b.c) <= kPoseTolerance;
}
inline bool Near(float a, float b) {
    return std::fabs(a - b) <= kPoseTolerance * std::max(1.0f, std::fabs(a));
}
inline bool SameFrame(const Frame2& a, Vector2 origin, float angle, Vector2 scale) {
    b2Rot ra(a.angle), rb(angle);
    return Near(a.origin.x, origin.x) && Near(a.origin.y, origin.y) && SameRot(ra, rb) &&
           Near(a.sx, scale.x) && Near(a.sy, scale.y);
}

inline bool InMask(const Collider2D* c, int mask) {
    int layer = c->gameObject()->layer;
    uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 1u;
    return (static_cast<uint32_t>(mask) & bit) != 0;
}

// Picking follows drawing: the object's renderer (sprite, line) gives the order; none is 0.
inline int SortingOrderOf(const SceneObject* o) {
    if (auto* r = o->GetComponent<Renderer>()) return r->sortingOrder;
    return 0;
}

inline const char* CallbackName(int kind) {
    static const char* names[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D",
                                  "OnCollisionEnter2D", "OnCollisionExit2D"};
    return names[kind];
}

template <class F>
class QueryCallback final : public b2QueryCallback {
public:
    explicit QueryCallback(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

private:
    F f_;
};

template <class F>
class RayCallback final : public b2RayCastCallback {
public:
    explicit RayCallback(F f) : f_(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return f_(fixture, point, normal, fraction);
    }

private:
    F f_;
};

template <class F>
void Query(b2World& w, const b2AABB& box, F f) {
    QueryCallback<F> cb(std::move(f));
    w.QueryAABB(&cb, box);
}

}  // namespace physics

template <class T>
T* PhysicsWorld::Entry<T>::Get() const {
    assert(h.Get() == h.ptr && "a component was freed without leaving the physics world");
    return h.ptr;
}

struct Collider2D::Receivers {
    std::vector<std::pair<ObjectId, Behaviour*>> list;
};

}  // namespace engine
