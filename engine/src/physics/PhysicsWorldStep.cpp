// The physics world's step: Box2D's step between the pre-step and post-step syncs, then which
// pairs touch (Box2D's contact records and our own overlap test of trigger pairs without a
// dynamic body) and the trigger and collision events that follow from them.
#include <box2d/b2_broad_phase.h>
#include <box2d/box2d.h>

#include "PhysicsWorldInternal.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace engine {

using namespace physics;

// ---- stepping ------------------------------------------------------------------------------

void PhysicsWorld::PreStep(Rigidbody2D& rb, float dt) {
    // Sets up what PostStep undoes: a requested move becomes a velocity for this one step, and
    // frozen axes are stopped before Box2D integrates. Needs a body and a dt above zero, both of
    // which Simulate checks.
    b2Body* b = rb.body_;
    if (rb.hasMove_) {
        // A static or disabled body will not be carried by the step, so the request is dropped
        // rather than left for a later one.
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) {
            rb.hasMove_ = false;
        } else {
            // The velocity before the move is kept for PostStep to restore. From x 1 to a target
            // of 1.5 with dt 0.02, the body gets 25 units per second, and 25 * 0.02 covers the
            // 0.5.
            rb.savedVelocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
            b2Vec2 d = b2Vec2(rb.moveTarget_.x, rb.moveTarget_.y) - b->GetPosition();
            b->SetLinearVelocity((1.0f / dt) * d);
            b->SetAwake(true);
        }
    }
    bool fx = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionY);
    if ((fx || fy) && b->GetType() == b2_dynamicBody) {
        // Both axes are saved, though PostStep reads only the frozen ones. This comes after the
        // move, so on a dynamic body a frozen axis wins over a move target.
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
        // The move's velocity was only a means to get there; left in place, the body would fly on
        // after reaching the target.
        if (rb->hasMove_) {
            rb->hasMove_ = false;
            b->SetLinearVelocity({rb->savedVelocity_.x, rb->savedVelocity_.y});
        }
        bool fx = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
        if ((fx || fy) && b->GetType() == b2_dynamicBody) {
            // Contacts can still push a body along a frozen axis during the step, so the saved
            // coordinate is put back and the velocity on that axis cleared.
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
        // A body that has not moved since the last sync leaves its transform untouched.
        if (p.x == rb->syncedPosition_.x && p.y == rb->syncedPosition_.y && a == rb->syncedAngle_) continue;
        // Only kinematic bodies need marking here: our own overlap test leaves out dynamic ones,
        // whose pairs come from Box2D's contacts.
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
                // A tilted object gets only the turn since the last sync, applied about the
                // world's z, so its tilt survives. From 0.5 to 0.6 radians that is 0.1, about 5.7
                // degrees.
                t.SetRotation(
                    Quaternion::AngleAxis((a - rb->syncedAngle_) * Mathf::Rad2Deg, Vector3::forward()) * q);
            }
        }
        rb->syncedPosition_ = {p.x, p.y};
        rb->syncedAngle_ = a;
        // Cleared so that this write-back does not leave the transform marked as changed.
        t.hasChanged = false;
    }
}

void PhysicsWorld::Simulate(float dt) {
    // The flag stays set through the dispatch below. A nested step would rebuild the event lists
    // while they are being iterated.
    if (stepping_) {
        Log::Error("Physics2D: a physics step was asked for from inside a physics callback; ignored");
        return;
    }
    // Also turns away NaN; PreStep divides by dt.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    stepping_ = true;
    SyncTransforms();
    for (auto& e : bodies_)
        if (Rigidbody2D* rb = e.Get();
            rb->body_ && (rb->hasMove_ || rb->constraints != RigidbodyConstraints2D::None))
            PreStep(*rb, dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    PostStep();
    // Both sources must update the pairs' counts before BuildEvents compares them with what was
    // last announced. Exits go out first, then enters, then stays.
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
    // pairs_ is kept sorted by key, which allows the binary search. The pointer is good only until
    // a pair is inserted or erased.
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

PhysicsWorld::Pair& PhysicsWorld::GetPair(uint64_t key, Collider2D* a, Collider2D* b, bool trigger) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    // An existing pair keeps its trigger flag; BuildEvents is where that is brought up to date.
    if (it != pairs_.end() && it->key == key) return *it;
    Pair p;
    p.key = key;
    // The lower serial goes first, as in PairKey, and inserting at the lower bound keeps the list
    // sorted.
    p.a = Handle<Collider2D>(a->serial_ < b->serial_ ? a : b);
    p.b = Handle<Collider2D>(a->serial_ < b->serial_ ? b : a);
    p.trigger = trigger;
    return *pairs_.insert(it, p);
}

void PhysicsWorld::ApplyContactRecords() {
    // In the order Box2D reported them, including the ends caused by fixtures rebuilt or
    // destroyed since the last step.
    for (const ContactRecord& r : records_) {
        // Contacts counts touching fixture pairs, not colliders. Two parts of a polygon against
        // one box give 2, and after one of them ends the count is 1, so the colliders still touch.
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
    // Dynamic bodies are left to Box2D's own contacts. Proxies are made in fixture order, so
    // proxies_[i] belongs to fixtures_[i]; AddOwnCandidate and TestOwnOverlaps rely on that.
    if (!c.proxies_.empty() || !c.body_ || !c.body_->IsEnabled() || c.body_->GetType() == b2_dynamicBody)
        return;
    for (b2Fixture* f : c.fixtures_) c.proxies_.push_back(ownBroadPhase_->CreateProxy(f->GetAABB(0), f));
}

void PhysicsWorld::DestroyProxies(Collider2D& c) {
    if (c.proxies_.empty()) return;
    // Candidates go before their proxies: the broadphase reuses ids, so one left behind could
    // match a different fixture's proxy. Those that overlap give their count back first, so that
    // the exit can follow.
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
    // Only a gain may create a pair. It is a trigger pair, because AddOwnCandidate asks for at
    // least one sensor.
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
    // Lower proxy id first, so ids 7 and 3 give the same key in either order. Fixtures and
    // colliders swap along to stay matched to their proxies.
    if (pa > pb) {
        std::swap(pa, pb);
        std::swap(fa, fb);
        std::swap(a, b);
    }
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(pa)) << 32) | static_cast<uint32_t>(pb);
    // The broadphase can report a known pair again. try_emplace then leaves the stored candidate
    // alone; replacing it would lose its overlap state and count the same overlap twice.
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
        // The broadphase hands back the user data given to CreateProxy, which is the fixture.
        void AddPair(void* a, void* b) {
            w->AddOwnCandidate(static_cast<b2Fixture*>(a), static_cast<b2Fixture*>(b));
        }
    } pairs{this};
    ownBroadPhase_->UpdatePairs(&pairs);

    for (auto it = ownCandidates_.begin(); it != ownCandidates_.end();) {
        OwnCandidate& cd = it->second;
        Collider2D* a = cd.a.Get();
        Collider2D* b = cd.b.Get();
        // The fat boxes have parted or a collider is gone, so the candidate is dropped; a later
        // UpdatePairs can add it again.
        if (!a || !b || !ownBroadPhase_->TestOverlap(cd.proxyA, cd.proxyB)) {
            if (cd.overlap) AdjustOwn(cd, -1);
            it = ownCandidates_.erase(it);
            continue;
        }
        if (cd.fresh || a->moved_ || b->moved_) {
            cd.fresh = false;
            bool now = b2TestOverlap(cd.fa->GetShape(), 0, cd.fb->GetShape(), 0,
                                     cd.fa->GetBody()->GetTransform(), cd.fb->GetBody()->GetTransform());
            // Only a change adjusts the count, so each +1 is matched by one -1.
            if (now != cd.overlap) {
                cd.overlap = now;
                AdjustOwn(cd, now ? 1 : -1);
            }
        }
        ++it;
    }
    // The flags are cleared only now because the loop above reads them for both colliders of a
    // candidate.
    for (const auto& h : moved_)
        if (Collider2D* c = h.Get()) c->moved_ = false;
    moved_.clear();
}

std::vector<ContactPoint2D> PhysicsWorld::ContactPoints(const Pair& p) const {
    std::vector<ContactPoint2D> out;
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!a || !b || !a->body_) return out;
    // The body may carry other colliders and touch other things, so its contacts are filtered down
    // to this pair.
    for (b2ContactEdge* e = a->body_->GetContactList(); e; e = e->next) {
        b2Contact* ct = e->contact;
        if (!ct->IsTouching()) continue;
        Collider2D* ca = ColliderOf(ct->GetFixtureA());
        Collider2D* cb = ColliderOf(ct->GetFixtureB());
        if (!((ca == a && cb == b) || (ca == b && cb == a))) continue;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B; it is turned here to point from the
        // pair's a to its b, which Dispatch relies on.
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
    // A pair touched several times in a step is judged once, by its final state. One that began
    // and ended within the step gives no event.
    std::sort(dirtyPairs_.begin(), dirtyPairs_.end());
    dirtyPairs_.erase(std::unique(dirtyPairs_.begin(), dirtyPairs_.end()), dirtyPairs_.end());
    auto exitOf = [](const Pair& p) { return p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit; };
    for (uint64_t key : dirtyPairs_) {
        Pair* p = FindPair(key);
        if (!p) continue;
        Collider2D* a = p->a.Get();
        Collider2D* b = p->b.Get();
        bool trigger = a && b && (a->builtTrigger_ || b->builtTrigger_);
        // A pair that turned from trigger to collision or back while touching gets an exit of the
        // old kind and then an enter of the new. That is why exitOf reads the flag before it is
        // updated.
        if (p->entered && (!p->touching() || p->trigger != trigger)) {
            exits_.push_back({exitOf(*p), key, p->a, p->b, {}});
            p->entered = false;
        }
        p->trigger = trigger;
        if (p->touching() && !p->entered) {
            Event e{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, key, p->a, p->b, {}};
            // Contact points are taken now, before any callback can change the bodies. The entered
            // flag is left for Dispatch to set.
            if (!trigger) e.contacts = ContactPoints(*p);
            enters_.push_back(std::move(e));
        }
    }
    dirtyPairs_.clear();
    // Pairs that neither touch nor wait for their enter are done with.
    std::erase_if(pairs_, [](const Pair& p) { return !p.touching() && !p.entered; });
    // Enters queued above have not set the flag yet, so a pair's first stay comes in the step
    // after its enter.
    for (const Pair& p : pairs_)
        if (p.trigger && p.entered && p.touching())
            stays_.push_back({EventKind::TriggerStay, p.key, p.a, p.b, {}});
}

}  // namespace engine
