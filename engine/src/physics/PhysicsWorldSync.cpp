// The physics world's Box2D side of the components: bodies and fixtures built and rebuilt
// from the components' settings, and the transform sync in both directions.
#include <box2d/b2_broad_phase.h>
#include <box2d/box2d.h>

#include "PhysicsWorldInternal.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace engine {

using namespace physics;

// ---- bodies --------------------------------------------------------------------------------

void PhysicsWorld::BuildBody(Rigidbody2D& rb) {
    b2Transform pose = WorldPose(*rb.transform());
    // A transform that is not finite puts the body at the origin, unturned, because Box2D asserts
    // on such a position or angle.
    if (!IsFinite(pose)) pose.SetIdentity();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    // The start velocities are those the component remembers, set before it had a body or saved by
    // DestroyBody, so a rebuilt body carries on moving. The component counts in degrees and Box2D
    // in radians: 180 degrees per second goes in as about 3.14.
    def.linearVelocity = {rb.velocity_.x, rb.velocity_.y};
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.gravityScale = Finite(rb.gravityScale, 1.0f);
    def.fixedRotation = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
    def.enabled = rb.simulated;
    def.userData.pointer = Pack(rb.id());
    rb.body_ = world_->CreateBody(&def);
    // ApplyConfig compares the settings with these copies, so the next sync does not push the same
    // values again. They hold the raw fields, not the corrected ones, since the raw fields are
    // what gets compared.
    rb.appliedType_ = rb.bodyType;
    rb.appliedSimulated_ = rb.simulated;
    rb.appliedGravityScale_ = rb.gravityScale;
    rb.appliedMass_ = rb.mass;
    rb.appliedConstraints_ = rb.constraints;
    // The colliders attach later in the sync, so the mass waits for ApplyMass, which runs after
    // them.
    MarkMass(rb);
    rb.syncedPosition_ = {def.position.x, def.position.y};
    rb.syncedAngle_ = def.angle;
    if (rb.pendingForce_ != Vector2{})
        rb.body_->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
    if (rb.pendingImpulse_ != Vector2{})
        rb.body_->ApplyLinearImpulseToCenter({rb.pendingImpulse_.x, rb.pendingImpulse_.y}, true);
    // Cleared so that a body built again later does not get the same push twice.
    rb.pendingForce_ = rb.pendingImpulse_ = {};
}

// Frees the Box2D body but leaves the component fit for another BuildBody. The velocities are read
// back and the colliders let go while the body still exists. Does nothing without a body.
void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    rb.velocity_ = {rb.body_->GetLinearVelocity().x, rb.body_->GetLinearVelocity().y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    // Box2D frees the fixtures with the body; the colliders find a new home at the next sync.
    for (ObjectId id : rb.colliders_) {
        Collider2D* c = As<Collider2D>(id);
        // The list holds ids, so a collider may be gone by now or sit on another body; neither is
        // touched.
        if (!c || c->body_ != rb.body_) continue;
        DestroyProxies(*c);
        // These pointers dangle once the world frees the body, so they are forgotten here and not
        // destroyed one by one.
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->attached_.Reset();
        // A collider that is no longer registered stays detached.
        if (c->registered_) c->needsAttach_ = true;
    }
    rb.colliders_.clear();
    rb.ownColliders_ = 0;
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    // A MovePosition target still waiting goes with the body it was meant for.
    rb.hasMove_ = false;
}

// Hands Box2D just the settings that differ from the applied copies, so an unchanged body costs a
// few comparisons. The body must exist.
void PhysicsWorld::ApplyConfig(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    bool refreshProxies = false;
    if (rb.bodyType != rb.appliedType_) {
        b->SetType(ToB2(rb.bodyType));
        // SetType drops the body's contacts and leaves the new ones to the end of the next step;
        // a transform set has Box2D look for them at its start, so no step goes by untouched.
        b->SetTransform(b->GetPosition(), b->GetAngle());
        rb.appliedType_ = rb.bodyType;
        // SetType recomputes the mass from the shapes, so the body's own mass has to be put back.
        MarkMass(rb);
        refreshProxies = true;  // its trigger pairs change hands between Box2D and our test
    }
    if (rb.simulated != rb.appliedSimulated_) {
        b->SetEnabled(rb.simulated);
        rb.appliedSimulated_ = rb.simulated;
        refreshProxies = true;
    }
    // A change of type and of simulated in the same sync share this one pass over the colliders.
    if (refreshProxies) {
        for (ObjectId id : rb.colliders_) {
            if (Collider2D* c = As<Collider2D>(id)) {
                DestroyProxies(*c);
                CreateProxies(*c);
            }
        }
    }
    if (rb.gravityScale != rb.appliedGravityScale_) {
        b->SetGravityScale(Finite(rb.gravityScale, 1.0f));
        rb.appliedGravityScale_ = rb.gravityScale;
    }
    if (rb.constraints != rb.appliedConstraints_) {
        bool freezeRotation = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
        // The constraints may differ in another flag alone, and then the mass data can stay as it
        // is.
        if (freezeRotation != b->IsFixedRotation()) {
            b->SetFixedRotation(freezeRotation);  // resets the mass data
            MarkMass(rb);
        }
        rb.appliedConstraints_ = rb.constraints;
    }
    if (rb.mass != rb.appliedMass_) {
        rb.appliedMass_ = rb.mass;
        MarkMass(rb);
    }
}

// Gives a dynamic body its own mass, with the inertia its shapes imply. Say the shapes give mass
// 2, centre (1, 0) and inertia 3 about the origin: that is 3 - 2 * 1 = 1 about the centre. For a
// body mass of 4 it doubles to 2, and 2 + 4 * 1 = 6 goes back to Box2D.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    // Lowered even when there is nothing to do below; left up, it would make MarkMass ignore this
    // body from then on.
    rb.massDirty_ = false;
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D's mass from the shapes at density 1, rescaled to the body's own mass.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float m = ClampMass(rb.mass);
    float c2 = b2Dot(md.center, md.center);
    float inertia = 0.0f;  // about the centre of mass
    if (md.mass > 0.0f && md.I > 0.0f) {
        inertia = (md.I - md.mass * c2) * (m / md.mass);
        // Box2D takes the inertia about the body origin and subtracts m |c|^2 again, asserting
        // that something positive is left; keep a margin above the rounding of that sum.
        inertia = std::max(inertia, 1e-5f * m * (1.0f + c2));
    }
    md.mass = m;
    // Without shapes there is no inertia to scale, and zero makes Box2D treat the body as one that
    // torque cannot turn.
    md.I = inertia > 0.0f ? inertia + m * c2 : 0.0f;
    b->SetMassData(&md);
}

// Carries settings and a changed transform over to the body, which must exist. SyncTransforms runs
// this before the colliders, as they measure their shapes against the body's new pose.
void PhysicsWorld::SyncBody(Rigidbody2D& rb, Transform& t) {
    ApplyConfig(rb);
    if (!t.hasChanged) return;
    if (rb.ownColliders_ == 0) t.hasChanged = false;  // else its colliders see the flag first
    b2Transform pose = WorldPose(t);
    // With a pose that is not finite the body stays where it last was.
    if (!IsFinite(pose)) return;
    b2Body* b = rb.body_;
    const b2Transform& cur = b->GetTransform();
    // Differences within the tolerance, such as rounding, do not count as a move, so they neither
    // teleport nor wake the body.
    bool moved = b2DistanceSquared(pose.p, cur.p) > kPoseTolerance * kPoseTolerance;
    // Rotations are compared, not angles: a body wound up to 370 degrees matches a transform at
    // 10.
    bool turned = !SameRot(pose.q, cur.q);
    if (!moved && !turned) return;
    // Keep Box2D's unwound angle when only the position changed.
    float angle = turned ? pose.q.GetAngle() : b->GetAngle();
    b->SetTransform(pose.p, angle);
    // SetTransform does not wake a sleeping body; one lifted off its support would hang in the
    // air.
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    rb.syncedPosition_ = {pose.p.x, pose.p.y};
    rb.syncedAngle_ = angle;
    MarkMoved(rb);
}

// ---- colliders -----------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
    // With a component, the collider shares its body, which must be built already since
    // BuildFixtures uses it at once. Without one, it gets a static body of its own at its pose, so
    // that a later move can shift that body and keep the fixtures.
    if (rb) {
        c.body_ = rb->body_;
        c.ownsBody_ = false;
        c.attached_ = Ref<Rigidbody2D>(rb);
        rb->colliders_.push_back(c.id());
        // SyncBody reads this count to decide whether it may clear the transform's changed flag
        // itself. Detach has to count down under the same condition.
        if (c.gameObject() == rb->gameObject()) ++rb->ownColliders_;
        MarkMass(*rb);
    } else {
        b2Transform pose = WorldPose(*c.transform());
        if (!IsFinite(pose)) pose.SetIdentity();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        c.body_ = world_->CreateBody(&def);
        c.ownsBody_ = true;
        c.attached_.Reset();
    }
    BuildFixtures(c);
}

// Undoes Attach in either form: a body of its own is destroyed whole, while a shared one loses
// just this collider's fixtures. A collider without a body is left as it is, so calling this twice
// does no harm.
void PhysicsWorld::Detach(Collider2D& c) {
    if (!c.body_) return;
    DestroyProxies(c);
    if (c.ownsBody_) {
        world_->DestroyBody(c.body_);  // frees the fixtures too
        c.fixtures_.clear();
    } else {
        DestroyFixtures(c);
        // If the component is already gone, there is no list or count left to correct.
        if (Rigidbody2D* rb = As<Rigidbody2D>(c.attached_.id())) {
            std::erase(rb->colliders_, c.id());
            if (c.gameObject() == rb->gameObject()) --rb->ownColliders_;
            MarkMass(*rb);
        }
    }
    c.body_ = nullptr;
    c.ownsBody_ = false;
    c.attached_.Reset();
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    DestroyProxies(c);
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
}

// Compares the fields that shape the fixtures with the copies BuildFixtures took. Changes of the
// transform are not seen here; SyncCollider checks those by the frame.
bool PhysicsWorld::ShapeChanged(const Collider2D& c) const {
    if (c.offset != c.builtOffset_ || c.isTrigger != c.builtTrigger_) return true;
    switch (c.kind_) {
        case Collider2D::Kind::Box:
            return static_cast<const BoxCollider2D&>(c).size != c.builtSize_;
        case Collider2D::Kind::Circle:
            return static_cast<const CircleCollider2D&>(c).radius != c.builtRadius_;
        case Collider2D::Kind::Polygon:
            return static_cast<const PolygonCollider2D&>(c).points != c.builtPoints_;
    }
    return false;
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    b2Body* body = c.body_;
    // Fixtures live in the body's space, which has no scale, so the collider's scale and its place
    // relative to the body are baked into the shapes. The frame is kept to tell later whether they
    // still fit.
    Frame2 f = Relative(WorldFrame(*c.transform()), body->GetTransform());
    c.builtOffset_ = c.offset;
    c.builtTrigger_ = c.isTrigger;
    c.builtFrameOrigin_ = {f.origin.x, f.origin.y};
    c.builtFrameAngle_ = f.angle;
    c.builtFrameScale_ = {f.sx, f.sy};

    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = kFriction;
    def.restitution = 0.0f;
    def.isSensor = c.isTrigger;
    def.userData.pointer = Pack(c.id());
    // CreateFixture clones the shape, so a local one may be passed in. A polygon calls this once
    // for each convex piece.
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        c.fixtures_.push_back(body->CreateFixture(&def));
    };
    auto warn = [&](const std::string& why) {
        // One warning per collider; a shape that stays bad would otherwise log again at each
        // rebuild.
        if (c.warnedShape_) return;
        c.warnedShape_ = true;
        Log::Warning(TypeName(typeid(c)) + " on '" + c.name() + "': " + why);
    };

    bool finite = IsFinite(f) && Finite(c.offset);
    switch (c.kind_) {
        case Collider2D::Kind::Box: {
            Vector2 size = static_cast<BoxCollider2D&>(c).size;
            c.builtSize_ = size;
            if (!finite || !Finite(size)) {
                warn("size or transform is not a number; it has no shape");
                break;
            }
            // The sign of a mirrored scale is dropped here, as a box looks the same mirrored, but
            // Map still applies it to the offset. Size (2, 1) under scales -3 and 0.5 gives half
            // extents 3 and 0.25.
            float hx = std::max(std::fabs(size.x * f.sx) * 0.5f, kMinExtent);
            float hy = std::max(std::fabs(size.y * f.sy) * 0.5f, kMinExtent);
            b2PolygonShape box;
            box.SetAsBox(hx, hy, Map(f, c.offset), f.angle);
            add(box);
            break;
        }
        case Collider2D::Kind::Circle: {
            float radius = static_cast<CircleCollider2D&>(c).radius;
            c.builtRadius_ = radius;
            if (!finite || !std::isfinite(radius)) {
                warn("radius or transform is not a number; it has no shape");
                break;
            }
            b2CircleShape circle;
            circle.m_p = Map(f, c.offset);
            // Box2D has no ellipse, so the larger scale wins: radius 0.5 under scales 2 and -3
            // becomes 1.5.
            circle.m_radius =
                std::max(std::fabs(radius) * std::max(std::fabs(f.sx), std::fabs(f.sy)), kMinExtent);
            add(circle);
            break;
        }
        case Collider2D::Kind::Polygon: {
            const auto& points = static_cast<PolygonCollider2D&>(c).points;
            // Copied even if no piece comes out, so points that make no polygon are not tried
            // again until something changes.
            c.builtPoints_ = points;
            if (!finite) {
                warn("transform is not a number; it has no shape");
                break;
            }
            std::vector<b2Vec2> mapped;
            mapped.reserve(points.size());
            for (Vector2 p : points) mapped.push_back(Map(f, p + c.offset));
            bool dropped = false;
            auto pieces = ConvexPieces(mapped, dropped);
            if (pieces.empty()) {
                warn("its " + std::to_string(points.size()) + " points make no polygon; it has no shape");
            } else if (dropped) {
                warn("parts of its polygon are too thin or cross each other and were left out");
            }
            for (const auto& piece : pieces) add(piece);
            break;
        }
    }
    // Creating and destroying fixtures makes Box2D recompute the mass at density 1, so the body's
    // own mass must be applied again.
    if (Rigidbody2D* rb = As<Rigidbody2D>(c.attached_.id())) MarkMass(*rb);
    CreateProxies(c);
}

void PhysicsWorld::SyncCollider(Collider2D& c, Transform& t) {
    bool moved = t.hasChanged;
    t.hasChanged = false;
    // Moved may mean reparented: the body it belongs to is looked up again.
    Rigidbody2D* want = c.needsAttach_ || !c.body_ || moved ? FindBody(c) : nullptr;
    // An attach builds everything from the current transform, so nothing further needs checking. A
    // move that finds the same body again falls through to the cheaper tests below.
    if (c.needsAttach_ || !c.body_ || (moved && want != As<Rigidbody2D>(c.attached_.id()))) {
        Detach(c);
        Attach(c, want);
        c.needsAttach_ = false;
        return;
    }
    // The rebuild reads the current world frame, so it takes in a move made in the same sync too.
    if (ShapeChanged(c)) {
        DestroyFixtures(c);
        BuildFixtures(c);
        return;
    }
    if (!moved) return;
    if (c.ownsBody_) {
        b2Transform pose = WorldPose(t);
        if (!IsFinite(pose)) return;
        const b2Transform& cur = c.body_->GetTransform();
        if (b2DistanceSquared(pose.p, cur.p) > kPoseTolerance * kPoseTolerance || !SameRot(pose.q, cur.q)) {
            c.body_->SetTransform(pose.p, pose.q.GetAngle());
            MarkMoved(c);
        }
    }
    // A collider that moved along with its body keeps its frame: body at (5, 0) and collider at
    // (6, 0), both shifted by 3, still give (1, 0). What forces a rebuild is a new scale or a move
    // relative to the body.
    Frame2 f = Relative(WorldFrame(t), c.body_->GetTransform());
    if (!SameFrame(f, c.builtFrameOrigin_, c.builtFrameAngle_, c.builtFrameScale_)) {
        DestroyFixtures(c);
        BuildFixtures(c);
    }
}

void PhysicsWorld::SyncStructure() {
    if (pendingBodies_.empty()) return;
    // Taken out of the member first, so a body queued while the loop runs waits for the next call
    // and does not disturb the iteration.
    auto pending = std::move(pendingBodies_);
    pendingBodies_.clear();
    for (auto& h : pending) {
        Rigidbody2D* rb = h.Get();
        // A queued body may have been destroyed, unregistered or built since it was added.
        if (!rb || !rb->registered_ || rb->body_) continue;
        BuildBody(*rb);
        // Colliders below it that sat on another body, or were static, now belong to it.
        MarkSubtreeForAttach(rb->gameObject());
    }
}

// The order matters: new bodies first, then body poses, then colliders measured against those
// poses, and masses last, once the fixtures have settled. The loops use their entries without a
// null check, so a component must leave its list before it dies.
void PhysicsWorld::SyncTransforms() {
    SyncStructure();
    for (auto& e : bodies_)
        if (Rigidbody2D* rb = e.Get(); rb->body_) SyncBody(*rb, *e.t);
    // A body's own colliders clear the transform's flag after looking at it.
    for (auto& e : colliders_) SyncCollider(*e.Get(), *e.t);
    auto dirty = std::move(massDirty_);
    massDirty_.clear();
    for (const auto& h : dirty)
        if (Rigidbody2D* rb = h.Get(); rb && rb->massDirty_) ApplyMass(*rb);
}

// The flag keeps a body in the list once, however many of its colliders change, so its mass is
// worked out once per sync.
void PhysicsWorld::MarkMass(Rigidbody2D& rb) {
    if (rb.massDirty_) return;
    rb.massDirty_ = true;
    massDirty_.emplace_back(&rb);
}

}  // namespace engine
