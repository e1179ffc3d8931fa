// The physics world: Box2D bodies and fixtures for the registered components, the sync of
// transforms in both directions, contact and trigger events computed after each step, and the
// point and ray queries.
//
// Ownership: the world owns every b2Body and b2Fixture. A component's b2 pointers are valid
// while it is registered; registration ends in OnDisable/OnDestroy, before the component is
// freed. Fixture user data holds the collider's ObjectId, body user data the Rigidbody2D's.
//
// Which pairs touch is kept up to date from two sources and never recomputed wholesale: Box2D's
// contact listener records contacts that begin and end (every pair with a dynamic body, triggers
// included, as Box2D tests sensors itself), and our own overlap test covers trigger pairs
// without a dynamic body, rerun only for the shapes that moved. After each step the pairs whose
// state changed give enters and exits, and every entered trigger pair a stay.
#include <box2d/b2_broad_phase.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "Shapes.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer.hpp"
#include "engine/SceneObject.hpp"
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

uintptr_t Pack(ObjectId id) {
    return (static_cast<uintptr_t>(id.index) << 32) | id.generation;
}
ObjectId Unpack(uintptr_t v) {
    return {static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v & 0xffffffffu)};
}

// The collider a fixture was made for. Only colliders ever go into fixture user data, and the
// id's generation proves the slot still holds that collider.
Collider2D* ColliderOf(b2Fixture* f) {
    return static_cast<Collider2D*>(Object::Resolve(Unpack(f->GetUserData().pointer)));
}

// Resolves ids that only ever name objects of type T, without a dynamic_cast.
template <class T>
T* As(ObjectId id) {
    return static_cast<T*>(Object::Resolve(id));
}

b2BodyType ToB2(RigidbodyType2D t) {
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

float ClampMass(float m) {
    return std::isfinite(m) ? std::clamp(m, 0.0001f, 1e6f) : 1.0f;
}
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool SameRot(const b2Rot& a, const b2Rot& b) {
    return std::fabs(a.s - b.s) <= kPoseTolerance && std::fabs(a.c - b.c) <= kPoseTolerance;
}
bool Near(float a, float b) {
    return std::fabs(a - b) <= kPoseTolerance * std::max(1.0f, std::fabs(a));
}
bool SameFrame(const Frame2& a, Vector2 origin, float angle, Vector2 scale) {
    b2Rot ra(a.angle), rb(angle);
    return Near(a.origin.x, origin.x) && Near(a.origin.y, origin.y) && SameRot(ra, rb) &&
           Near(a.sx, scale.x) && Near(a.sy, scale.y);
}

bool InMask(const Collider2D* c, int mask) {
    int layer = c->gameObject()->layer;
    uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 1u;
    return (static_cast<uint32_t>(mask) & bit) != 0;
}

// Picking follows drawing: the object's renderer (sprite, line) gives the order; none is 0.
int SortingOrderOf(const SceneObject* o) {
    if (auto* r = o->GetComponent<Renderer>()) return r->sortingOrder;
    return 0;
}

const char* CallbackName(int kind) {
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

}  // namespace

// ---- lifetime ------------------------------------------------------------------------------

// Only records: no callback of ours runs while Box2D is inside its step.
class PhysicsWorld::Listener final : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override { Record(contact, +1); }
    void EndContact(b2Contact* contact) override { Record(contact, -1); }

private:
    void Record(b2Contact* contact, int delta) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return;
        if (a->serial_ > b->serial_) std::swap(a, b);
        w_.records_.push_back({PairKey(a, b), delta, Handle<Collider2D>(a), Handle<Collider2D>(b),
                               fa->IsSensor() || fb->IsSensor()});
    }
    PhysicsWorld& w_;
};

template <class T>
T* PhysicsWorld::Entry<T>::Get() const {
    assert(h.Get() == h.ptr && "a component was freed without leaving the physics world");
    return h.ptr;
}

struct Collider2D::Receivers {
    std::vector<std::pair<ObjectId, Behaviour*>> list;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      listener_(std::make_unique<Listener>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      ownBroadPhase_(std::make_unique<b2BroadPhase>()) {
    world_->SetContactListener(listener_.get());
    syncHook_ = engine_.AddHook(FrameStage::PhysicsSync, "Physics2D sync", [this] { SyncTransforms(); });
    stepHook_ = engine_.AddHook(FrameStage::PhysicsStep, "Physics2D step",
                                [this] { Simulate(Time::fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(syncHook_);
    engine_.RemoveHook(stepHook_);
    // Components still registered (a scene outliving its engine) must not keep b2 pointers.
    for (auto& e : colliders_)
        if (Collider2D* c = e.Get()) {
            c->registered_ = false;
            c->body_ = nullptr;
            c->fixtures_.clear();
            c->proxies_.clear();
            c->world_ = nullptr;
        }
    for (auto& e : bodies_)
        if (Rigidbody2D* rb = e.Get()) {
            rb->registered_ = false;
            rb->body_ = nullptr;
            rb->world_ = nullptr;
        }
    world_.reset();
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
    colliders_.push_back({Handle<Collider2D>(c), c->gameObject()->transform()});
}

void PhysicsWorld::Unregister(Collider2D* c) {
    if (!c || !c->registered_) return;
    c->registered_ = false;
    c->needsAttach_ = false;
    Detach(*c);
    c->receivers_.reset();
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](const Entry<Collider2D>& e) { return e.h.Is(c); });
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
        DispatchSide(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, partner, self, nullptr,
                     false);
    }
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    if (!rb || rb->registered_) return;
    rb->world_ = this;
    rb->registered_ = true;
    bodies_.push_back({Handle<Rigidbody2D>(rb), rb->gameObject()->transform()});
    pendingBodies_.emplace_back(rb);
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    if (!rb || !rb->registered_) return;
    rb->registered_ = false;
    DestroyBody(*rb);
    auto it =
        std::find_if(bodies_.begin(), bodies_.end(), [&](const Entry<Rigidbody2D>& e) { return e.h.Is(rb); });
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

void PhysicsWorld::MarkMoved(Collider2D& c) {
    if (c.moved_) return;
    c.moved_ = true;
    moved_.emplace_back(&c);
}

void PhysicsWorld::MarkMoved(Rigidbody2D& rb) {
    for (ObjectId id : rb.colliders_)
        if (Collider2D* c = As<Collider2D>(id)) MarkMoved(*c);
}

Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& c) const {
    for (const SceneObject* o = c.gameObject(); o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        for (const auto& comp : o->components()) {
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->registered_ && rb->body_)
                return rb;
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
    MarkMass(rb);
    rb.syncedPosition_ = {def.position.x, def.position.y};
    rb.syncedAngle_ = def.angle;
    if (rb.pendingForce_ != Vector2{})
        rb.body_->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
    if (rb.pendingImpulse_ != Vector2{})
        rb.body_->ApplyLinearImpulseToCenter({rb.pendingImpulse_.x, rb.pendingImpulse_.y}, true);
    rb.pendingForce_ = rb.pendingImpulse_ = {};
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    rb.velocity_ = {rb.body_->GetLinearVelocity().x, rb.body_->GetLinearVelocity().y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    // Box2D frees the fixtures with the body; the colliders find a new home at the next sync.
    for (ObjectId id : rb.colliders_) {
        Collider2D* c = As<Collider2D>(id);
        if (!c || c->body_ != rb.body_) continue;
        DestroyProxies(*c);
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->attached_.Reset();
        if (c->registered_) c->needsAttach_ = true;
    }
    rb.colliders_.clear();
    rb.ownColliders_ = 0;
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.hasMove_ = false;
}

void PhysicsWorld::ApplyConfig(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    bool refreshProxies = false;
    if (rb.bodyType != rb.appliedType_) {
        b->SetType(ToB2(rb.bodyType));
        // SetType drops the body's contacts and leaves the new ones to the end of the next step;
        // a transform set has Box2D look for them at its start, so no step goes by untouched.
        b->SetTransform(b->GetPosition(), b->GetAngle());
        rb.appliedType_ = rb.bodyType;
        MarkMass(rb);
        refreshProxies = true;  // its trigger pairs change hands between Box2D and our test
    }
    if (rb.simulated != rb.appliedSimulated_) {
        b->SetEnabled(rb.simulated);
        rb.appliedSimulated_ = rb.simulated;
        refreshProxies = true;
    }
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

void PhysicsWorld::SyncBody(Rigidbody2D& rb, Transform& t) {
    ApplyConfig(rb);
    if (!t.hasChanged) return;
    if (rb.ownColliders_ == 0) t.hasChanged = false;  // else its colliders see the flag first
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
    MarkMoved(rb);
}

// ---- colliders -----------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
    if (rb) {
        c.body_ = rb->body_;
        c.ownsBody_ = false;
        c.attached_ = Ref<Rigidbody2D>(rb);
        rb->colliders_.push_back(c.id());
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

void PhysicsWorld::Detach(Collider2D& c) {
    if (!c.body_) return;
    DestroyProxies(c);
    if (c.ownsBody_) {
        world_->DestroyBody(c.body_);  // frees the fixtures too
        c.fixtures_.clear();
    } else {
        DestroyFixtures(c);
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
    switch (c.kind_) {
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
            circle.m_radius =
                std::max(std::fabs(radius) * std::max(std::fabs(f.sx), std::fabs(f.sy)), kMinExtent);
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
    if (Rigidbody2D* rb = As<Rigidbody2D>(c.attached_.id())) MarkMass(*rb);
    CreateProxies(c);
}

void PhysicsWorld::SyncCollider(Collider2D& c, Transform& t) {
    bool moved = t.hasChanged;
    t.hasChanged = false;
    // Moved may mean reparented: the body it belongs to is looked up again.
    Rigidbody2D* want = c.needsAttach_ || !c.body_ || moved ? FindBody(c) : nullptr;
    if (c.needsAttach_ || !c.body_ || (moved && want != As<Rigidbody2D>(c.attached_.id()))) {
        Detach(c);
        Attach(c, want);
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
        if (b2DistanceSquared(pose.p, cur.p) > kPoseTolerance * kPoseTolerance || !SameRot(pose.q, cur.q)) {
            c.body_->SetTransform(pose.p, pose.q.GetAngle());
            MarkMoved(c);
        }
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
    for (auto& e : bodies_)
        if (Rigidbody2D* rb = e.Get(); rb->body_) SyncBody(*rb, *e.t);
    // A body's own colliders clear the transform's flag after looking at it.
    for (auto& e : colliders_) SyncCollider(*e.Get(), *e.t);
    auto dirty = std::move(massDirty_);
    massDirty_.clear();
    for (const auto& h : dirty)
        if (Rigidbody2D* rb = h.Get(); rb && rb->massDirty_) ApplyMass(*rb);
}

void PhysicsWorld::MarkMass(Rigidbody2D& rb) {
    if (rb.massDirty_) return;
    rb.massDirty_ = true;
    massDirty_.emplace_back(&rb);
}

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::PreStep(Rigidbody2D& rb, float dt) {
    b2Body* b = rb.body_;
    if (rb.hasMove_) {
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) {
            rb.hasMove_ = false;
        } else {
            rb.savedVelocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
            b2Vec2 d = b2Vec2(rb.moveTarget_.x, rb.moveTarget_.y) - b->GetPosition();
            b->SetLinearVelocity((1.0f / dt) * d);
            b->SetAwake(true);
        }
    }
    bool fx = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionY);
    if ((fx || fy) && b->GetType() == b2_dynamicBody) {
        rb.frozenPosition_ = {b->GetPosition().x, b->GetPosition().y};
        b2Vec2 v = b->GetLinearVelocity();
        if (fx) v.x = 0.0f;
        if (fy) v.y = 0.0f;
        b->SetLinearVelocity(v);
    }
}

void PhysicsWorld::PostStep() {
    for (auto& e : bodies_) {
        Rigidbody2D* rb = e.Get();
        if (!rb->body_) continue;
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
        if (b->GetType() == b2_kinematicBody) MarkMoved(*rb);
        if (rb->IsDestroying()) continue;
        Transform& t = *e.t;
        if (p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y)
            t.SetPosition({p.x, p.y, t.position().z});
        if (a != rb->syncedAngle_) {
            Quaternion q = t.rotation();
            if (q.x == 0.0 && q.y == 0.0) {
                // The usual 2D case, a turn about z alone: set it outright.
                double half = 0.5 * static_cast<double>(a);
                t.SetRotation({0.0, 0.0, std::sin(half), std::cos(half)});
            } else {
                t.SetRotation(
                    Quaternion::AngleAxis((a - rb->syncedAngle_) * Mathf::Rad2Deg, Vector3::forward()) * q);
            }
        }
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
    for (auto& e : bodies_)
        if (Rigidbody2D* rb = e.Get();
            rb->body_ && (rb->hasMove_ || rb->constraints != RigidbodyConstraints2D::None))
            PreStep(*rb, dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    PostStep();
    ApplyContactRecords();
    TestOwnOverlaps();
    BuildEvents();
    for (const Event& e : exits_) Dispatch(e);
    for (const Event& e : enters_) Dispatch(e);
    for (const Event& e : stays_) Dispatch(e);
    stepping_ = false;
}

// ---- pairs ---------------------------------------------------------------------------------

PhysicsWorld::Pair* PhysicsWorld::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

PhysicsWorld::Pair& PhysicsWorld::GetPair(uint64_t key, Collider2D* a, Collider2D* b, bool trigger) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    if (it != pairs_.end() && it->key == key) return *it;
    Pair p;
    p.key = key;
    p.a = Handle<Collider2D>(a->serial_ < b->serial_ ? a : b);
    p.b = Handle<Collider2D>(a->serial_ < b->serial_ ? b : a);
    p.trigger = trigger;
    return *pairs_.insert(it, p);
}

void PhysicsWorld::ApplyContactRecords() {
    // In the order Box2D reported them, including the ends caused by fixtures rebuilt or
    // destroyed since the last step.
    for (const ContactRecord& r : records_) {
        if (r.delta > 0) {
            Collider2D* a = r.a.Get();
            Collider2D* b = r.b.Get();
            if (!a || !b || !a->registered_ || !b->registered_) continue;
            GetPair(r.key, a, b, r.trigger).contacts += 1;
        } else if (Pair* p = FindPair(r.key)) {
            p->contacts = std::max(0, p->contacts - 1);
        } else {
            continue;
        }
        Touch(r.key);
    }
    records_.clear();
}

void PhysicsWorld::CreateProxies(Collider2D& c) {
    if (!c.proxies_.empty() || !c.body_ || !c.body_->IsEnabled() || c.body_->GetType() == b2_dynamicBody)
        return;
    for (b2Fixture* f : c.fixtures_) c.proxies_.push_back(ownBroadPhase_->CreateProxy(f->GetAABB(0), f));
}

void PhysicsWorld::DestroyProxies(Collider2D& c) {
    if (c.proxies_.empty()) return;
    for (auto it = ownCandidates_.begin(); it != ownCandidates_.end();) {
        const OwnCandidate& cd = it->second;
        if (std::find(c.proxies_.begin(), c.proxies_.end(), cd.proxyA) == c.proxies_.end() &&
            std::find(c.proxies_.begin(), c.proxies_.end(), cd.proxyB) == c.proxies_.end()) {
            ++it;
            continue;
        }
        if (cd.overlap) AdjustOwn(cd, -1);
        it = ownCandidates_.erase(it);
    }
    for (int32_t id : c.proxies_) ownBroadPhase_->DestroyProxy(id);
    c.proxies_.clear();
}

void PhysicsWorld::AdjustOwn(const OwnCandidate& cd, int delta) {
    Collider2D* a = cd.a.Get();
    Collider2D* b = cd.b.Get();
    if (!a || !b) return;
    uint64_t key = PairKey(a, b);
    Pair* p = delta > 0 ? &GetPair(key, a, b, true) : FindPair(key);
    if (!p) return;
    p->own = std::max(0, p->own + delta);
    Touch(key);
}

void PhysicsWorld::AddOwnCandidate(b2Fixture* fa, b2Fixture* fb) {
    if (fa->GetBody() == fb->GetBody() || (!fa->IsSensor() && !fb->IsSensor())) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b || a->gameObject() == b->gameObject()) return;
    auto proxyOf = [](const Collider2D* c, const b2Fixture* f) {
        for (size_t i = 0; i < c->fixtures_.size(); ++i)
            if (c->fixtures_[i] == f) return c->proxies_[i];
        return -1;
    };
    int32_t pa = proxyOf(a, fa), pb = proxyOf(b, fb);
    if (pa < 0 || pb < 0) return;
    if (pa > pb) {
        std::swap(pa, pb);
        std::swap(fa, fb);
        std::swap(a, b);
    }
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(pa)) << 32) | static_cast<uint32_t>(pb);
    ownCandidates_.try_emplace(key,
                               OwnCandidate{pa, pb, fa, fb, Handle<Collider2D>(a), Handle<Collider2D>(b)});
}

void PhysicsWorld::TestOwnOverlaps() {
    // Box2D makes no contact between two non-dynamic bodies, so trigger pairs of that kind are
    // ours. Like Box2D, we keep the pairs whose fat boxes overlap in a broadphase of their own,
    // and test the shapes only of pairs where something moved.
    for (const auto& h : moved_) {
        Collider2D* c = h.Get();
        if (!c || c->proxies_.empty()) continue;
        b2Vec2 d = c->body_->GetLinearVelocity();
        d *= Time::fixedDeltaTime;  // where it heads, so that its fat box lasts a few steps
        for (size_t i = 0; i < c->proxies_.size(); ++i)
            ownBroadPhase_->MoveProxy(c->proxies_[i], c->fixtures_[i]->GetAABB(0), d);
    }
    struct Pairs {
        PhysicsWorld* w;
        void AddPair(void* a, void* b) {
            w->AddOwnCandidate(static_cast<b2Fixture*>(a), static_cast<b2Fixture*>(b));
        }
    } pairs{this};
    ownBroadPhase_->UpdatePairs(&pairs);

    for (auto it = ownCandidates_.begin(); it != ownCandidates_.end();) {
        OwnCandidate& cd = it->second;
        Collider2D* a = cd.a.Get();
        Collider2D* b = cd.b.Get();
        if (!a || !b || !ownBroadPhase_->TestOverlap(cd.proxyA, cd.proxyB)) {
            if (cd.overlap) AdjustOwn(cd, -1);
            it = ownCandidates_.erase(it);
            continue;
        }
        if (cd.fresh || a->moved_ || b->moved_) {
            cd.fresh = false;
            bool now = b2TestOverlap(cd.fa->GetShape(), 0, cd.fb->GetShape(), 0,
                                     cd.fa->GetBody()->GetTransform(), cd.fb->GetBody()->GetTransform());
            if (now != cd.overlap) {
                cd.overlap = now;
                AdjustOwn(cd, now ? 1 : -1);
            }
        }
        ++it;
    }
    for (const auto& h : moved_)
        if (Collider2D* c = h.Get()) c->moved_ = false;
    moved_.clear();
}

std::vector<ContactPoint2D> PhysicsWorld::ContactPoints(const Pair& p) const {
    std::vector<ContactPoint2D> out;
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!a || !b || !a->body_) return out;
    for (b2ContactEdge* e = a->body_->GetContactList(); e; e = e->next) {
        b2Contact* ct = e->contact;
        if (!ct->IsTouching()) continue;
        Collider2D* ca = ColliderOf(ct->GetFixtureA());
        Collider2D* cb = ColliderOf(ct->GetFixtureB());
        if (!((ca == a && cb == b) || (ca == b && cb == a))) continue;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        b2Vec2 n = ca == a ? wm.normal : -wm.normal;
        for (int i = 0; i < ct->GetManifold()->pointCount; ++i)
            out.push_back({{wm.points[i].x, wm.points[i].y}, {n.x, n.y}, wm.separations[i]});
    }
    return out;
}

void PhysicsWorld::BuildEvents() {
    exits_.clear();
    enters_.clear();
    stays_.clear();
    std::sort(dirtyPairs_.begin(), dirtyPairs_.end());
    dirtyPairs_.erase(std::unique(dirtyPairs_.begin(), dirtyPairs_.end()), dirtyPairs_.end());
    auto exitOf = [](const Pair& p) { return p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit; };
    for (uint64_t key : dirtyPairs_) {
        Pair* p = FindPair(key);
        if (!p) continue;
        Collider2D* a = p->a.Get();
        Collider2D* b = p->b.Get();
        bool trigger = a && b && (a->builtTrigger_ || b->builtTrigger_);
        if (p->entered && (!p->touching() || p->trigger != trigger)) {
            exits_.push_back({exitOf(*p), key, p->a, p->b, {}});
            p->entered = false;
        }
        p->trigger = trigger;
        if (p->touching() && !p->entered) {
            Event e{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, key, p->a, p->b, {}};
            if (!trigger) e.contacts = ContactPoints(*p);
            enters_.push_back(std::move(e));
        }
    }
    dirtyPairs_.clear();
    // Pairs that neither touch nor wait for their enter are done with.
    std::erase_if(pairs_, [](const Pair& p) { return !p.touching() && !p.entered; });
    for (const Pair& p : pairs_)
        if (p.trigger && p.entered && p.touching())
            stays_.push_back({EventKind::TriggerStay, p.key, p.a, p.b, {}});
}

// ---- dispatch ------------------------------------------------------------------------------

void PhysicsWorld::Dispatch(const Event& e) {
    switch (e.kind) {
        case EventKind::TriggerEnter:
        case EventKind::CollisionEnter: {
            Pair* p = FindPair(e.key);
            if (!p || p->entered || !p->touching() || !Live(e.a.Get()) || !Live(e.b.Get())) return;
            p->entered = true;
            break;
        }
        case EventKind::TriggerStay: {
            Pair* p = FindPair(e.key);
            if (!p || !p->entered) return;
            break;
        }
        case EventKind::TriggerExit:
        case EventKind::CollisionExit:
            break;
    }
    DispatchSide(e.kind, e.a, e.b, &e.contacts, true);
    DispatchSide(e.kind, e.b, e.a, &e.contacts, false);
}

void PhysicsWorld::DispatchSide(EventKind kind, const Handle<Collider2D>& self,
                                const Handle<Collider2D>& other, const std::vector<ContactPoint2D>* contacts,
                                bool flipNormals) {
    Collider2D* c = self.Get();
    Collider2D* o = other.Get();
    bool exit = kind == EventKind::TriggerExit || kind == EventKind::CollisionExit;
    if (!Live(c) || !o || (!exit && !Live(o))) return;

    // The receivers: live behaviours of the collider's object, then of its body's object. The
    // list is kept while neither object's components change (a component is only ever added
    // at the end, so the count and the last one tell).
    SceneObject* own = c->gameObject();
    Rigidbody2D* body = As<Rigidbody2D>(c->attached_.id());
    SceneObject* bodyObj = body && body->gameObject() != own ? body->gameObject() : nullptr;
    auto last = [](const SceneObject* obj) -> uint64_t {
        return obj ? (static_cast<uint64_t>(obj->components().back()->id().index) << 32) |
                         obj->components().back()->id().generation
                   : 0;
    };
    uint64_t stamp[5] = {own->components().size(), last(own), bodyObj ? bodyObj->components().size() : 0,
                         last(bodyObj), bodyObj ? Pack(bodyObj->id()) : 0};
    if (!c->receivers_ || !std::equal(std::begin(stamp), std::end(stamp), std::begin(c->receiverStamp_))) {
        auto r = std::make_shared<Collider2D::Receivers>();
        auto collect = [&](SceneObject* obj) {
            for (const auto& comp : obj->components()) {
                auto* b = dynamic_cast<Behaviour*>(comp.get());
                // The physics components themselves listen to nothing.
                if (!b || dynamic_cast<Collider2D*>(b) || dynamic_cast<Rigidbody2D*>(b)) continue;
                r->list.emplace_back(b->id(), b);
            }
        };
        collect(own);
        if (bodyObj) collect(bodyObj);
        c->receivers_ = std::move(r);
        std::copy(std::begin(stamp), std::end(stamp), std::begin(c->receiverStamp_));
    }
    if (c->receivers_->list.empty()) return;
    // A snapshot: callbacks may add components or rebuild the list.
    std::shared_ptr<const Collider2D::Receivers> receivers = c->receivers_;

    Collision2D collision;
    if (kind == EventKind::CollisionEnter || kind == EventKind::CollisionExit) {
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
    for (const auto& [id, raw] : receivers->list) {
        Behaviour* b = Object::Resolve(id) ? raw : nullptr;
        if (!b || !b->isActiveAndEnabled() || b->IsDestroying()) continue;
        // Both sides again: an earlier callback may have destroyed or disabled either.
        c = self.Get();
        o = other.Get();
        if (!Live(c) || !o || (!exit && !Live(o))) return;
        Guarded(
            [&] {
                return std::string(CallbackName(static_cast<int>(kind))) + " of " + b->name() + " (" +
                       TypeName(typeid(*b)) + ")";
            },
            [&] {
                switch (kind) {
                    case EventKind::TriggerEnter:
                        b->OnTriggerEnter2D(o);
                        break;
                    case EventKind::TriggerStay:
                        b->OnTriggerStay2D(o);
                        break;
                    case EventKind::TriggerExit:
                        b->OnTriggerExit2D(o);
                        break;
                    case EventKind::CollisionEnter:
                        b->OnCollisionEnter2D(collision);
                        break;
                    case EventKind::CollisionExit:
                        b->OnCollisionExit2D(collision);
                        break;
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
    for (Collider2D* c : list)
        keys.push_back({c->transform()->position().z, SortingOrderOf(c->gameObject()), c->serial_, c});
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

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   int layerMask) {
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
