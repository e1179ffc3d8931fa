#pragma once
// A 2D physics body. The colliders on its object and on descendants without a body of their own
// are its shapes. The configuration fields take effect at the next physics sync (before the
// next fixed step or query); velocities, forces and moves act on the live body.
//
// Pose: code that moves the object's transform (drags, tweens) moves the body before the next
// step; after each step a moving body writes its position (x, y; z is kept) and its rotation
// about z back into the transform.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

class b2Body;

namespace engine {

class PhysicsWorld;
class Collider2D;
template <class T>
class TypeBuilder;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Bit flags, as stored in content.
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    // False takes the body and its colliders out of the simulation and out of every query.
    bool simulated = true;
    float gravityScale = 1.0f;
    // Kilograms; the body's mass whatever the size of its shapes (clamped to [0.0001, 1e6]).
    float mass = 1.0f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose as the physics world holds it (world units; degrees about z).
    Vector2 position() const;
    float rotation() const;

    // Moves a body to `position` during the next fixed step, through a velocity that lasts for
    // that step only, so it sweeps along the way and touches what lies there.
    void MovePosition(Vector2 position);
    // Force (newtons, applied over the next step) or impulse at the centre of mass; dynamic
    // bodies only, as in any 2D engine.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    bool isDynamic() const { return bodyType == RigidbodyType2D::Dynamic; }
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Rigidbody2D>& t);

private:
    friend class PhysicsWorld;

    // State owned by the physics world while registered.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<ObjectId> colliders_;  // registered colliders whose fixtures sit on body_
    int ownColliders_ = 0;             // how many of them are on the body's own object
    bool registered_ = false;
    // What was last pushed to Box2D, to notice changed fields.
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    bool appliedSimulated_ = true;
    float appliedGravityScale_ = 1.0f;
    float appliedMass_ = 1.0f;
    RigidbodyConstraints2D appliedConstraints_ = RigidbodyConstraints2D::None;
    bool massDirty_ = false;
    // The pose last exchanged with the transform (world units, radians).
    Vector2 syncedPosition_;
    float syncedAngle_ = 0.0f;
    // Kept while there is no live body, applied when it is built.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;  // degrees per second
    Vector2 pendingForce_;
    Vector2 pendingImpulse_;
    bool hasMove_ = false;
    Vector2 moveTarget_;
    Vector2 savedVelocity_;
    Vector2 frozenPosition_;
};

}  // namespace engine
