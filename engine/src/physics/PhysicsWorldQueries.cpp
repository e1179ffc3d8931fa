// The physics world's point and ray queries, in picking order.
#include <box2d/b2_broad_phase.h>
#include <box2d/box2d.h>

#include "PhysicsWorldInternal.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace engine {

using namespace physics;

// ---- queries -------------------------------------------------------------------------------

void PhysicsWorld::SortPickOrder(std::vector<Collider2D*>& list) const {
    // Lowest z first, then highest sorting order, then highest serial. With (z 0, order 1), (z 0,
    // order 5) and (z -1, order 0), the result is the z -1 one, then order 5, then order 1. The
    // keys are gathered first so that positions and renderers are looked up once per collider, not
    // once per comparison.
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
    // Transforms changed since the last sync must reach the bodies first, or the query would
    // answer for old poses.
    SyncTransforms();
    b2Vec2 p(point.x, point.y);
    b2AABB box;
    // The broadphase takes only boxes, so a tiny one around the point finds candidates and
    // TestPoint decides.
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    Query(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!Live(c) || !InMask(c, layerMask) || !f->TestPoint(p)) return true;
        // A collider can own several fixtures; it is listed once. Returning true keeps the query
        // going.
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
    // Written as a negated comparison so that a NaN distance also becomes a point test.
    bool point = !Finite(direction) || direction.sqrMagnitude() < 1e-12f || !(distance > 1e-6f);
    Vector2 n = point ? Vector2{} : direction.normalized();
    // An infinite distance is cut to kMaxRayDistance here, which keeps p2 finite.
    float length = point ? 0.0f : std::min(distance, kMaxRayDistance);

    // Colliders that contain the origin are hit at once, at distance 0.
    std::vector<Collider2D*> inside = OverlapPointAll(origin, layerMask);
    struct Hit {
        Collider2D* c;
        b2Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;
    // Box2D's ray cast does not report a shape the ray starts inside, so these are added by hand.
    // The normal faces back along the ray, or is zero for a point test.
    for (Collider2D* c : inside) hits.push_back({c, {origin.x, origin.y}, {-n.x, -n.y}, 0.0f});
    if (!point) {
        b2Vec2 p1(origin.x, origin.y);
        b2Vec2 p2 = p1 + length * b2Vec2(n.x, n.y);
        RayCallback cb([&](b2Fixture* f, const b2Vec2& pt, const b2Vec2& normal, float fraction) -> float {
            Collider2D* c = ColliderOf(f);
            // To Box2D, -1 means ignore this fixture and go on; the 1 returned below goes on
            // without shortening the ray, so farther hits are reported too.
            if (!Live(c) || !InMask(c, layerMask)) return -1.0f;
            // One hit per collider, the nearest: fixtures arrive in no set order, so a later one
            // may replace an earlier. A collider already hit at fraction 0 keeps that hit.
            auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.c == c; });
            if (it == hits.end()) {
                hits.push_back({c, pt, normal, fraction});
            } else if (fraction < it->fraction) {
                *it = {c, pt, normal, fraction};
            }
            return 1.0f;
        });
        // OverlapPointAll above has already synced the transforms.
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
        // With a length of 10, a fraction of 0.25 gives 2.5.
        r.distance = h.fraction * length;
        out.push_back(r);
    }
    return out;
}

}  // namespace engine
