// The physics world's dispatch of trigger and collision events to the behaviours on both
// colliders' objects.
#include <box2d/b2_broad_phase.h>
#include <box2d/box2d.h>

#include "PhysicsWorldInternal.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace engine {

using namespace physics;

// ---- dispatch ------------------------------------------------------------------------------

void PhysicsWorld::Dispatch(const Event& e) {
    // Events were queued before any callback of this step ran, so enters and stays are checked
    // again against the pair as it is now.
    switch (e.kind) {
        case EventKind::TriggerEnter:
        case EventKind::CollisionEnter: {
            Pair* p = FindPair(e.key);
            // An earlier callback may have unregistered a collider, which erases its pairs, or
            // disabled it. The pair counts as entered only from here on, so Unregister sends no
            // exit for an enter that was never delivered.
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
        // Nothing to look up: BuildEvents has already cleared the pair's entered flag and may have
        // erased the pair.
        case EventKind::CollisionExit:
            break;
    }
    // The stored normal points from a to b. Flipping it for a means that each side sees a normal
    // pointing from the other collider towards itself.
    DispatchSide(e.kind, e.a, e.b, &e.contacts, true);
    DispatchSide(e.kind, e.b, e.a, &e.contacts, false);
}

void PhysicsWorld::DispatchSide(EventKind kind, const Handle<Collider2D>& self,
                                const Handle<Collider2D>& other, const std::vector<ContactPoint2D>* contacts,
                                bool flipNormals) {
    Collider2D* c = self.Get();
    Collider2D* o = other.Get();
    bool exit = kind == EventKind::TriggerExit || kind == EventKind::CollisionExit;
    // On an exit the partner only has to exist. Unregister clears the leaving collider's
    // registered flag before it dispatches, so asking for a live partner there would lose the
    // exit.
    if (!Live(c) || !o || (!exit && !Live(o))) return;

    // The receivers: live behaviours of the collider's object, then of its body's object. The
    // list is kept while neither object's components change (a component is only ever added
    // at the end, so the count and the last one tell).
    SceneObject* own = c->gameObject();
    Rigidbody2D* body = As<Rigidbody2D>(c->attached_.id());
    // Null when the body sits on the collider's own object, so that its behaviours are not
    // collected and called twice.
    SceneObject* bodyObj = body && body->gameObject() != own ? body->gameObject() : nullptr;
    auto last = [](const SceneObject* obj) -> uint64_t {
        return obj ? (static_cast<uint64_t>(obj->components().back()->id().index) << 32) |
                         obj->components().back()->id().generation
                   : 0;
    };
    // Component count and last id for both objects, then the body object's own id, so attaching to
    // another body also rebuilds the list. Zeros stand for no separate body object.
    uint64_t stamp[5] = {own->components().size(), last(own), bodyObj ? bodyObj->components().size() : 0,
                         last(bodyObj), bodyObj ? Pack(bodyObj->id()) : 0};
    if (!c->receivers_ || !std::equal(std::begin(stamp), std::end(stamp), std::begin(c->receiverStamp_))) {
        auto r = std::make_shared<Collider2D::Receivers>();
        auto collect = [&](SceneObject* obj) {
            for (const auto& comp : obj->components()) {
                auto* b = dynamic_cast<Behaviour*>(comp.get());
                // The physics components themselves listen to nothing.
                if (!b || dynamic_cast<Collider2D*>(b) || dynamic_cast<Rigidbody2D*>(b)) continue;
                // The pointer is kept beside the id so that the cast is done once here. It may be
                // used only after the id still resolves, as the loop below checks.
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

    // Built once for this side and passed to each receiver. The collider field is the partner and
    // otherCollider the receiver's own; contacts stay empty when Unregister passes null.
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
        // Returning drops the remaining receivers of this side too, since the event no longer
        // holds for them.
        if (!Live(c) || !o || (!exit && !Live(o))) return;
        Guarded(
            [&] {
                // The kind indexes CallbackName's table, so EventKind must keep the order trigger
                // enter, stay, exit, then collision enter, exit.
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

}  // namespace engine
