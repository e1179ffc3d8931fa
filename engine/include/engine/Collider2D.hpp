#pragma once
// 2D colliders and the data of a collision. A collider belongs to the nearest enabled
// Rigidbody2D on its object or an ancestor; without one it is static, at its own transform.
// Shapes follow the object's world position, rotation about z and scale (a circle takes the
// larger of the x and y scales). The shape fields take effect at the next physics sync.
//
// A trigger reports OnTriggerEnter2D, OnTriggerStay2D (every fixed step after the enter while
// the shapes overlap) and OnTriggerExit2D with any other collider, whatever the body types;
// two solid colliders report OnCollisionEnter2D and OnCollisionExit2D when Box2D makes them
// touch (at least one dynamic body). Callbacks go to the live behaviours of the collider's
// object and of its body's object, after the step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
template <class T>
class TypeBuilder;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    // Centre of the shape in the object's local space (scaled with it).
    Vector2 offset;
    bool isTrigger = false;

    // The body whose shape this is, or nullptr while static.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Collider2D>& t);

protected:
    enum class Kind { Box, Circle, Polygon };
    explicit Collider2D(Kind kind);

private:
    friend class PhysicsWorld;

    const Kind kind_;
    // State owned by the physics world while registered.
    PhysicsWorld* world_ = nullptr;
    uint32_t serial_;  // creation order; names the collider in pair keys
    bool registered_ = false;
    bool needsAttach_ = false;  // the body it belongs to may have changed
    b2Body* body_ = nullptr;    // the body holding its fixtures
    bool ownsBody_ = false;     // body_ is its own static body
    std::vector<b2Fixture*> fixtures_;
    Ref<Rigidbody2D> attached_;
    // Proxies of the fixtures in the world's broadphase of non-dynamic shapes (for the trigger
    // pairs Box2D does not look at), and whether the shape moved since the last step.
    std::vector<int32_t> proxies_;
    bool moved_ = false;
    // The live behaviours that hear this collider's events, and what they were built from.
    struct Receivers;
    std::shared_ptr<const Receivers> receivers_;
    uint64_t receiverStamp_[5] = {};
    // What the fixtures were built from, to notice changes.
    Vector2 builtOffset_;
    Vector2 builtSize_;
    float builtRadius_ = 0.0f;
    std::vector<Vector2> builtPoints_;
    bool builtTrigger_ = false;
    Vector2 builtFrameOrigin_;
    float builtFrameAngle_ = 0.0f;
    Vector2 builtFrameScale_;
    bool warnedShape_ = false;
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Kind::Box) {}
    Vector2 size{1.0f, 1.0f};
    static void Describe(TypeBuilder<BoxCollider2D>& t);
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}
    float radius = 0.5f;
    static void Describe(TypeBuilder<CircleCollider2D>& t);
};

// A simple polygon (convex or not) in the object's local space, in either winding. Fewer than
// three usable points make no shape.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() : Collider2D(Kind::Polygon) {}
    std::vector<Vector2> points;
    static void Describe(TypeBuilder<PolygonCollider2D>& t);
};

struct ContactPoint2D {
    Vector2 point;
    // Unit normal pointing from the other collider towards the receiving one.
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// What OnCollisionEnter2D and OnCollisionExit2D receive. `collider` is the other collider and
// `otherCollider` the receiver's own, as in the engine the game was written for. Valid during
// the callback; keep the Refs, not the object, beyond it.
class Collision2D {
public:
    Ref<Collider2D> collider;              // the other collider
    Ref<Collider2D> otherCollider;         // the receiving collider
    Ref<Rigidbody2D> rigidbody;            // the other collider's body, if any
    Ref<Rigidbody2D> otherRigidbody;       // the receiving collider's body, if any
    std::vector<ContactPoint2D> contacts;  // empty on exit

    // The other body's object, or the other collider's object when it has no body.
    SceneObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
