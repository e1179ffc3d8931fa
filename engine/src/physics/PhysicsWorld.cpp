// The physics world: Box2D bodies and fixtures for the registered components, the sync of
// transforms in both directions, contact and trigger events computed after each step, and the
// point and ray queries.
//
// Ownership: the world owns every b2Body and b2Fixture. A component's b2 pointers are valid
// while it is registered; registration ends in OnDisable/OnDestroy, before the component is
// freed. Fixture user data holds the collider's ObjectId, body user data the Rigidbody2D's.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Shapes.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SortingSource.hpp"
#include "engine/Time.hpp"

namespace engine {

using namespace physics;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Rays longer than this lose all precision in floats; the content lives within a few units.
constexpr float kMaxRayDistance = 1e5f;
constexpr float kPoseTolerance = 1e-5f;

uintptr_t Pack(ObjectId id) { return (static_cast<uintptr_t>(id.index) << 32) | id.generation; }
ObjectId Unpack(uintptr_t v) {
    return {static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v & 0xffffffffu)};
}

// The collider a fixture was made for. Only colliders ever go into fixture user data, and the
// id's generation proves the slot still holds that collider.
Collider2D* ColliderOf(b2Fixture* f) {
    return static_cast<Collider2D*>(Object::Resolve(Unpack(f->GetUserData().pointer)));
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

float ClampMass(float m) { return std::isfinite(m) ? std::clamp(m, 0.0001f, 1e6f) : 1.0f; }
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool SameRot(const b2Rot& a, const b2Rot& b) {
    return std::fabs(a.s - b.s) <= kPoseTolerance && std::fabs(a.c - b.c) <= kPoseTolerance;
}
bool Near(float a, float b) { return std::fabs(a - b) <= kPoseTolerance * std::max(1.0f, std::fabs(a)); }
bool SameFrame(const Frame2& a, Vector2 origin, float angle, Vector2 scale) {
    b2Rot ra(a.angle), rb(angle);
    return Near(a.origin.x, origin.x) && Near(a.origin.y, origin.y) && SameRot(ra, rb) && Near(a.sx, scale.x) &&
           Near(a.sy, scale.y);
}

bool InMask(const Collider2D* c, int mask) {
    int layer = c->gameObject()->layer;
    uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 1u;
    return (static_cast<uint32_t>(mask) & bit) != 0;
}

int SortingOrderOf(const SceneObject* o) {
    if (auto* s = o->GetComponent<SortingSource>()) return s->SortingOrder();
    return 0;
}

const char* CallbackName(int kind) {
    static const char* names[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D", "OnCollisionEnter2D",
                                  "OnCollisionExit2D"};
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
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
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

}  // namespace

// ---- lifetime ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    syncHook_ = engine_.AddHook(FrameStage::PhysicsSync, "Physics2D sync", [this] { SyncTransforms(); });
    stepHook_ = engine_.AddHook(FrameStage::PhysicsStep, "Physics2D step", [this] { Simulate(Time::fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(syncHook_);
    engine_.RemoveHook(stepHook_);
    // Components still registered (a scene outliving its engine) must not keep b2 pointers.
    for (auto& h : colliders_)
        if (Collider2D* c = h.Get()) {
            c->registered_ = false;
            c->body_ = nullptr;
            c->fixtures_.clear();
            c->world_ = nullptr;
        }
    for (auto& h : bodies_)
        if (Rigidbody2D* rb = h.Get()) {
            rb->registered_ = false;
            rb->body_ = nullptr;
            rb->world_ = nullptr;
        }
}

Vector2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 g) {
    if (Finite(g)) world_->SetGravity({g.x, g.y});
}

bool PhysicsWorld::Live(const Collider2D* c) {
    return c && c->registered_ && c->isActiveAndEnabled() && !c->IsDestroying();
}

uint64_t PhysicsWorld::PairKey(const Collider2D* a, const Collider2D* b) {
    uint32_t x = a->serial_, y = b->serial_;
    if (x > y) std::swap(x, y);
    return (static_cast<uint64_t>(x) << 32) | y;
}

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::Register(Collider2D* c) {
    if (!c || c->registered_) return;
    c->world_ = this;
    c->registered_ = true;
    c->needsAttach_ = true;
    colliders_.emplace_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c || !c->registered_) return;
    c->registered_ = false;
    c->needsAttach_ = false;
    Detach(*c);
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const Handle<Collider2D>& h) { return h.Is(c); });
    if (it != colliders_.end()) {
        *it = colliders_.back();
        colliders_.pop_back();
    }
    // Its partners leave it now, while it still exists for their callbacks.
    std::vector<Pair> gone;
    std::erase_if(pairs_, [&](Pair& p) {
        if (!p.a.Is(c) && !p.b.Is(c)) return false;
        gone.push_back(p);
        return true;
    });
    Handle<Collider2D> self(c);
    for (const Pair& p : gone) {
        if (!p.entered) continue;
        const Handle<Collider2D>& partner = p.a.Is(c) ? p.b : p.a;
        DispatchSide(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, partner, self, nullptr, false);
    }
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    if (!rb || rb->registered_) return;
    rb->world_ = this;
    rb->registered_ = true;
    bodies_.emplace_back(rb);
    pendingBodies_.emplace_back(rb);
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    if (!rb || !rb->registered_) return;
    rb->registered_ = false;
    DestroyBody(*rb);
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const Handle<Rigidbody2D>& h) { return h.Is(rb); });
    if (it != bodies_.end()) {
        *it = bodies_.back();
        bodies_.pop_back();
    }
    std::erase_if(pendingBodies_, [&](const Handle<Rigidbody2D>& h) { return h.Is(rb); });
}

void PhysicsWorld::MarkSubtreeForAttach(SceneObject* root) {
    for (Collider2D* c : root->GetComponentsInChildren<Collider2D>(true)) {
        if (c->registered_) c->needsAttach_ = true;
    }
}

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& c) const {
    for (const SceneObject* o = c.gameObject(); o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        for (const auto& comp : o->components()) {
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->registered_ && rb->body_) return rb;
        }
    }
    return nullptr;
}

// ---- bodies --------------------------------------------------------------------------------

void PhysicsWorld::BuildBody(Rigidbody2D& rb) {
    b2Transform pose = WorldPose(*rb.transform());
    if (!IsFinite(pose)) pose.SetIdentity();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    def.linearVelocity = {rb.velocity_.x, rb.velocity_.y};
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.gravityScale = Finite(rb.gravityScale, 1.0f);
    def.fixedRotation = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
    def.enabled = rb.simulated;
    def.userData.pointer = Pack(rb.id());
    rb.body_ = world_->CreateBody(&def);
    rb.appliedType_ = rb.bodyType;
    rb.appliedSimulated_ = rb.simulated;
    rb.appliedGravityScale_ = rb.gravityScale;
    rb.appliedMass_ = rb.mass;
    rb.appliedConstraints_ = rb.constraints;
    rb.massDirty_ = true;
    rb.syncedPosition_ = {def.position.x, def.position.y};
    rb.syncedAngle_ = def.angle;
    if (rb.pendingForce_ != Vector2{}) rb.body_->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
    if (rb.pendingImpulse_ != Vector2{})
        rb.body_->ApplyLinearImpulseToCenter({rb.pendingImpulse_.x, rb.pendingImpulse_.y}, true);
    rb.pendingForce_ = rb.pendingImpulse_ = {};
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    rb.velocity_ = {rb.body_->GetLinearVelocity().x, rb.body_->GetLinearVelocity().y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    // Box2D frees the fixtures with the body; the colliders find a new home at the next sync.
    for (auto& ref : rb.colliders_) {
        Collider2D* c = ref.Get();
        if (!c || c->body_ != rb.body_) continue;
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->attached_.Reset();
        if (c->registered_) c->needsAttach_ = true;
    }
    rb.colliders_.clear();
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.hasMove_ = false;
}

void PhysicsWorld::ApplyConfig(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (rb.bodyType != rb.appliedType_) {
        b->SetType(ToB2(rb.bodyType));
        rb.appliedType_ = rb.bodyType;
        rb.massDirty_ = true;
    }
    if (rb.simulated != rb.appliedSimulated_) {
        b->SetEnabled(rb.simulated);
        rb.appliedSimulated_ = rb.simulated;
    }
    if (rb.gravityScale != rb.appliedGravityScale_) {
        b->SetGravityScale(Finite(rb.gravityScale, 1.0f));
        rb.appliedGravityScale_ = rb.gravityScale;
    }
    if (rb.constraints != rb.appliedConstraints_) {
        bool freezeRotation = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
        if (freezeRotation != b->IsFixedRotation()) {
            b->SetFixedRotation(freezeRotation);  // resets the mass data
            rb.massDirty_ = true;
        }
        rb.appliedConstraints_ = rb.constraints;
    }
    if (rb.mass != rb.appliedMass_) {
        rb.appliedMass_ = rb.mass;
        rb.massDirty_ = true;
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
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
    md.I = inertia > 0.0f ? inertia + m * c2 : 0.0f;
    b->SetMassData(&md);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    ApplyConfig(rb);
    Transform& t = *rb.transform();
    if (!t.hasChanged) return;
    b2Transform pose = WorldPose(t);
    if (!IsFinite(pose)) return;
    b2Body* b = rb.body_;
    const b2Transform& cur = b->GetTransform();
    bool moved = b2DistanceSquared(pose.p, cur.p) > kPoseTolerance * kPoseTolerance;
    bool turned = !SameRot(pose.q, cur.q);
    if (!moved && !turned) return;
    // Keep Box2D's unwound angle when only the position changed.
    float angle = turned ? pose.q.GetAngle() : b->GetAngle();
    b->SetTransform(pose.p, angle);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    rb.syncedPosition_ = {pose.p.x, pose.p.y};
    rb.syncedAngle_ = angle;
}

// ---- colliders -----------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
    if (rb) {
        c.body_ = rb->body_;
        c.ownsBody_ = false;
        c.attached_ = Ref<Rigidbody2D>(rb);
        rb->colliders_.emplace_back(&c);
        rb->massDirty_ = true;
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

void PhysicsWorld::Detach(Collider2D& c) {
    if (!c.body_) return;
    if (c.ownsBody_) {
        world_->DestroyBody(c.body_);  // frees the fixtures too
        c.fixtures_.clear();
    } else {
        DestroyFixtures(c);
        if (Rigidbody2D* rb = c.attached_.Get()) {
            std::erase_if(rb->colliders_, [&](const Ref<Collider2D>& r) { return r.id() == c.id(); });
            rb->massDirty_ = true;
        }
    }
    c.body_ = nullptr;
    c.ownsBody_ = false;
    c.attached_.Reset();
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
}

bool PhysicsWorld::ShapeChanged(const Collider2D& c) const {
    if (c.offset != c.builtOffset_ || c.isTrigger != c.builtTrigger_) return true;
    switch (c.kind()) {
        case Collider2D::Kind::Box: return static_cast<const BoxCollider2D&>(c).size != c.builtSize_;
        case Collider2D::Kind::Circle: return static_cast<const CircleCollider2D&>(c).radius != c.builtRadius_;
        case Collider2D::Kind::Polygon: return static_cast<const PolygonCollider2D&>(c).points != c.builtPoints_;
    }
    return false;
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    b2Body* body = c.body_;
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
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        c.fixtures_.push_back(body->CreateFixture(&def));
    };
    auto warn = [&](const std::string& why) {
        if (c.warnedShape_) return;
        c.warnedShape_ = true;
        Log::Warning(TypeName(typeid(c)) + " on '" + c.name() + "': " + why);
    };

    bool finite = IsFinite(f) && Finite(c.offset);
    switch (c.kind()) {
        case Collider2D::Kind::Box: {
            Vector2 size = static_cast<BoxCollider2D&>(c).size;
            c.builtSize_ = size;
            if (!finite || !Finite(size)) {
                warn("size or transform is not a number; it has no shape");
                break;
            }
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
            circle.m_radius = std::max(std::fabs(radius) * std::max(std::fabs(f.sx), std::fabs(f.sy)), kMinExtent);
            add(circle);
            break;
        }
        case Collider2D::Kind::Polygon: {
            const auto& points = static_cast<PolygonCollider2D&>(c).points;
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
    if (Rigidbody2D* rb = c.attached_.Get()) rb->massDirty_ = true;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    Transform& t = *c.transform();
    bool moved = t.hasChanged;
    t.hasChanged = false;
    if (c.needsAttach_ || !c.body_ || (moved && FindBody(c) != c.attached_.Get())) {
        Detach(c);
        Attach(c, FindBody(c));
        c.needsAttach_ = false;
        return;
    }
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
        if (b2DistanceSquared(pose.p, cur.p) > kPoseTolerance * kPoseTolerance || !SameRot(pose.q, cur.q))
            c.body_->SetTransform(pose.p, pose.q.GetAngle());
    }
    Frame2 f = Relative(WorldFrame(t), c.body_->GetTransform());
    if (!SameFrame(f, c.builtFrameOrigin_, c.builtFrameAngle_, c.builtFrameScale_)) {
        DestroyFixtures(c);
        BuildFixtures(c);
    }
}

void PhysicsWorld::SyncStructure() {
    if (pendingBodies_.empty()) return;
    auto pending = std::move(pendingBodies_);
    pendingBodies_.clear();
    for (auto& h : pending) {
        Rigidbody2D* rb = h.Get();
        if (!rb || !rb->registered_ || rb->body_) continue;
        BuildBody(*rb);
        // Colliders below it that sat on another body, or were static, now belong to it.
        MarkSubtreeForAttach(rb->gameObject());
    }
}

void PhysicsWorld::SyncTransforms() {
    SyncStructure();
    for (auto& h : bodies_)
        if (Rigidbody2D* rb = h.Get(); rb && rb->body_) SyncBody(*rb);
    for (auto& h : colliders_)
        if (Collider2D* c = h.Get()) SyncCollider(*c);
    for (auto& h : bodies_) {
        Rigidbody2D* rb = h.Get();
        if (!rb || !rb->body_) continue;
        rb->transform()->hasChanged = false;
        if (rb->massDirty_) ApplyMass(*rb);
    }
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::PreStep(float dt) {
    for (auto& h : bodies_) {
        Rigidbody2D* rb = h.Get();
        if (!rb || !rb->body_) continue;
        b2Body* b = rb->body_;
        if (rb->hasMove_) {
            if (b->GetType() == b2_staticBody || !b->IsEnabled()) {
                rb->hasMove_ = false;
            } else {
                rb->savedVelocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
                b2Vec2 d = b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - b->GetPosition();
                b->SetLinearVelocity((1.0f / dt) * d);
                b->SetAwake(true);
            }
        }
        bool fx = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
        if ((fx || fy) && b->GetType() == b2_dynamicBody) {
            rb->frozenPosition_ = {b->GetPosition().x, b->GetPosition().y};
            b2Vec2 v = b->GetLinearVelocity();
            if (fx) v.x = 0.0f;
            if (fy) v.y = 0.0f;
            b->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::PostStep() {
    for (auto& h : bodies_) {
        Rigidbody2D* rb = h.Get();
        if (!rb || !rb->body_) continue;
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) continue;
        if (rb->hasMove_) {
            rb->hasMove_ = false;
            b->SetLinearVelocity({rb->savedVelocity_.x, rb->savedVelocity_.y});
        }
        bool fx = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
        if ((fx || fy) && b->GetType() == b2_dynamicBody) {
            b2Vec2 p = b->GetPosition();
            b2Vec2 v = b->GetLinearVelocity();
            if (fx) {
                p.x = rb->frozenPosition_.x;
                v.x = 0.0f;
            }
            if (fy) {
                p.y = rb->frozenPosition_.y;
                v.y = 0.0f;
            }
            if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        // Write the moved pose back; z and the rotation about other axes are the object's own.
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        if (p.x == rb->syncedPosition_.x && p.y == rb->syncedPosition_.y && a == rb->syncedAngle_) continue;
        if (rb->IsDestroying()) continue;
        Transform& t = *rb->transform();
        if (p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y) t.SetPosition({p.x, p.y, t.position().z});
        if (a != rb->syncedAngle_)
            t.SetRotation(Quaternion::AngleAxis((a - rb->syncedAngle_) * Mathf::Rad2Deg, Vector3::forward()) *
                          t.rotation());
        rb->syncedPosition_ = {p.x, p.y};
        rb->syncedAngle_ = a;
        t.hasChanged = false;
    }
}

void PhysicsWorld::Simulate(float dt) {
    if (stepping_) {
        Log::Error("Physics2D: a physics step was asked for from inside a physics callback; ignored");
        return;
    }
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    stepping_ = true;
    SyncTransforms();
    PreStep(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    PostStep();
    CollectCandidates();
    DiffAndDispatch();
    stepping_ = false;
}

// ---- events --------------------------------------------------------------------------------

void PhysicsWorld::CollectCandidates() {
    candidates_.clear();
    // Solid pairs: Box2D's touching contacts (it makes none between two non-dynamic bodies).
    for (b2Contact* ct = world_->GetContactList(); ct; ct = ct->GetNext()) {
        if (!ct->IsTouching() || !ct->IsEnabled()) continue;
        b2Fixture* fa = ct->GetFixtureA();
        b2Fixture* fb = ct->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!Live(a) || !Live(b)) continue;
        if (a->serial_ > b->serial_) std::swap(a, b);
        candidates_.push_back({PairKey(a, b), a, b, false, ct});
    }
    // Trigger pairs: our own overlap test, whatever the body types.
    for (auto& h : colliders_) {
        Collider2D* c = h.Get();
        if (!c || !c->builtTrigger_ || c->fixtures_.empty() || !Live(c) || !c->body_->IsEnabled()) continue;
        for (b2Fixture* f : c->fixtures_) {
            Query(*world_, f->GetAABB(0), [&](b2Fixture* g) {
                if (g->GetBody() == f->GetBody()) return true;
                Collider2D* o = ColliderOf(g);
                if (!o || o == c || !Live(o) || o->gameObject() == c->gameObject()) return true;
                // Two triggers find each other; the newer one's query reports the pair.
                if (g->IsSensor() && o->serial_ < c->serial_) return true;
                if (!Overlap(f, g)) return true;
                Collider2D* a = c;
                Collider2D* b = o;
                if (a->serial_ > b->serial_) std::swap(a, b);
                candidates_.push_back({PairKey(a, b), a, b, true, nullptr});
                return true;
            });
        }
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& x, const Candidate& y) { return x.key < y.key; });
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end(),
                                  [](const Candidate& x, const Candidate& y) { return x.key == y.key; }),
                      candidates_.end());
}

void PhysicsWorld::DiffAndDispatch() {
    std::vector<Event> exits, enters, stays;
    std::vector<Pair> next;
    next.reserve(candidates_.size());
    auto exit = [&](const Pair& p) {
        if (p.entered)
            exits.push_back({p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.key, p.a, p.b, {}});
    };
    auto enter = [&](const Candidate& cd) {
        Event e{cd.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, cd.key, Handle<Collider2D>(cd.a),
                Handle<Collider2D>(cd.b), {}};
        if (cd.contact) {
            b2WorldManifold wm;
            cd.contact->GetWorldManifold(&wm);
            b2Vec2 n = ColliderOf(cd.contact->GetFixtureA()) == cd.a ? wm.normal : -wm.normal;
            int count = cd.contact->GetManifold()->pointCount;
            for (int i = 0; i < count; ++i)
                e.contacts.push_back({{wm.points[i].x, wm.points[i].y}, {n.x, n.y}, wm.separations[i]});
        }
        enters.push_back(std::move(e));
    };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < candidates_.size()) {
        if (j >= candidates_.size() || (i < pairs_.size() && pairs_[i].key < candidates_[j].key)) {
            exit(pairs_[i++]);
            continue;
        }
        const Candidate& cd = candidates_[j++];
        if (i < pairs_.size() && pairs_[i].key == cd.key) {
            Pair p = pairs_[i++];
            if (p.trigger != cd.trigger) {
                exit(p);
                p.entered = false;
                p.trigger = cd.trigger;
            }
            if (!p.entered) {
                enter(cd);
            } else if (p.trigger) {
                stays.push_back({EventKind::TriggerStay, p.key, p.a, p.b, {}});
            }
            next.push_back(p);
            continue;
        }
        next.push_back({cd.key, Handle<Collider2D>(cd.a), Handle<Collider2D>(cd.b), cd.trigger, false});
        enter(cd);
    }
    pairs_ = std::move(next);
    for (const Event& e : exits) Dispatch(e);
    for (const Event& e : enters) Dispatch(e);
    for (const Event& e : stays) Dispatch(e);
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::Dispatch(const Event& e) {
    switch (e.kind) {
        case EventKind::TriggerEnter:
        case EventKind::CollisionEnter: {
            Pair* p = FindPair(e.key);
            if (!p || p->entered || !Live(e.a.Get()) || !Live(e.b.Get())) return;
            p->entered = true;
            break;
        }
        case EventKind::TriggerStay: {
            Pair* p = FindPair(e.key);
            if (!p || !p->entered) return;
            break;
        }
        case EventKind::TriggerExit:
        case EventKind::CollisionExit: break;
    }
    DispatchSide(e.kind, e.a, e.b, &e.contacts, true);
    DispatchSide(e.kind, e.b, e.a, &e.contacts, false);
}

void PhysicsWorld::DispatchSide(EventKind kind, const Handle<Collider2D>& self, const Handle<Collider2D>& other,
                                const std::vector<ContactPoint2D>* contacts, bool flipNormals) {
    Collider2D* c = self.Get();
    Collider2D* o = other.Get();
    bool exit = kind == EventKind::TriggerExit || kind == EventKind::CollisionExit;
    if (!Live(c) || !o || (!exit && !Live(o))) return;

    // The receivers: the collider's object, then its body's object.
    std::vector<Handle<Behaviour>> receivers;
    auto collect = [&](SceneObject* obj) {
        for (const auto& comp : obj->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.emplace_back(b);
    };
    SceneObject* own = c->gameObject();
    collect(own);
    Rigidbody2D* body = c->attached_.Get();
    if (body && body->gameObject() != own) collect(body->gameObject());

    Collision2D collision;
    bool isCollision = kind == EventKind::CollisionEnter || kind == EventKind::CollisionExit;
    if (isCollision) {
        collision.collider = Ref<Collider2D>(o);
        collision.otherCollider = Ref<Collider2D>(c);
        collision.rigidbody = o->attached_;
        collision.otherRigidbody = c->attached_;
        if (contacts) {
            collision.contacts = *contacts;
            if (flipNormals)
                for (auto& cp : collision.contacts) cp.normal = -cp.normal;
        }
    }
    for (const auto& h : receivers) {
        Behaviour* b = h.Get();
        if (!b || !b->isActiveAndEnabled() || b->IsDestroying()) continue;
        // Both sides again: an earlier callback may have destroyed or disabled either.
        c = self.Get();
        o = other.Get();
        if (!Live(c) || !o || (!exit && !Live(o))) return;
        Guarded([&] { return std::string(CallbackName(static_cast<int>(kind))) + " of " + b->name() + " (" +
                             TypeName(typeid(*b)) + ")"; },
                [&] {
                    switch (kind) {
                        case EventKind::TriggerEnter: b->OnTriggerEnter2D(o); break;
                        case EventKind::TriggerStay: b->OnTriggerStay2D(o); break;
                        case EventKind::TriggerExit: b->OnTriggerExit2D(o); break;
                        case EventKind::CollisionEnter: b->OnCollisionEnter2D(collision); break;
                        case EventKind::CollisionExit: b->OnCollisionExit2D(collision); break;
                    }
                });
    }
}

// ---- queries -------------------------------------------------------------------------------

void PhysicsWorld::SortPickOrder(std::vector<Collider2D*>& list) const {
    struct Key {
        float z;
        int order;
        uint32_t serial;
        Collider2D* c;
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (Collider2D* c : list) keys.push_back({c->transform()->position().z, SortingOrderOf(c->gameObject()), c->serial_, c});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.order != b.order) return a.order > b.order;
        return a.serial > b.serial;
    });
    for (size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].c;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (!Finite(point)) return out;
    SyncTransforms();
    b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    Query(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!Live(c) || !InMask(c, layerMask) || !f->TestPoint(p)) return true;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return true;
    });
    SortPickOrder(out);
    return out;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> out;
    if (!Finite(origin)) return out;
    bool point = !Finite(direction) || direction.sqrMagnitude() < 1e-12f || !(distance > 1e-6f);
    Vector2 n = point ? Vector2{} : direction.normalized();
    float length = point ? 0.0f : std::min(distance, kMaxRayDistance);

    // Colliders that contain the origin are hit at once, at distance 0.
    std::vector<Collider2D*> inside = OverlapPointAll(origin, layerMask);
    struct Hit {
        Collider2D* c;
        b2Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;
    for (Collider2D* c : inside) hits.push_back({c, {origin.x, origin.y}, {-n.x, -n.y}, 0.0f});
    if (!point) {
        b2Vec2 p1(origin.x, origin.y);
        b2Vec2 p2 = p1 + length * b2Vec2(n.x, n.y);
        RayCallback cb([&](b2Fixture* f, const b2Vec2& pt, const b2Vec2& normal, float fraction) -> float {
            Collider2D* c = ColliderOf(f);
            if (!Live(c) || !InMask(c, layerMask)) return -1.0f;
            auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.c == c; });
            if (it == hits.end()) {
                hits.push_back({c, pt, normal, fraction});
            } else if (fraction < it->fraction) {
                *it = {c, pt, normal, fraction};
            }
            return 1.0f;
        });
        world_->RayCast(&cb, p1, p2);
    }
    // Nearest first; at equal distance, in picking order.
    std::vector<Collider2D*> order;
    for (const Hit& h : hits) order.push_back(h.c);
    SortPickOrder(order);
    auto rank = [&](const Collider2D* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return rank(a.c) < rank(b.c);
    });
    for (const Hit& h : hits) {
        RaycastHit2D r;
        r.collider = Ref<Collider2D>(h.c);
        r.rigidbody = h.c->attached_;
        r.point = {h.point.x, h.point.y};
        r.normal = {h.normal.x, h.normal.y};
        r.fraction = h.fraction;
        r.distance = h.fraction * length;
        out.push_back(r);
    }
    return out;
}

}  // namespace engine
