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

#include "PhysicsWorldInternal.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace engine {

using namespace physics;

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

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      listener_(std::make_unique<Listener>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      ownBroadPhase_(std::make_unique<b2BroadPhase>()) {
    world_->SetContactListener(listener_.get());
    syncHook_ = engine_.AddHook(HookSlot::PhysicsSync, "Physics2D sync", [this] { SyncTransforms(); });
    stepHook_ =
        engine_.AddHook(HookSlot::PhysicsStep, "Physics2D step", [this] { Simulate(Time::fixedDeltaTime); });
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

}  // namespace engine
