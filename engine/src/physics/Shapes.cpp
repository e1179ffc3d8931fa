/*
 * Turns 3D transforms into flat frames and poses, and outlines into convex polygons that Box2D
 * accepts. Both WorldFrame and WorldPose go through FromAxes; Relative then moves a frame into a
 * body's space, and Map carries collider points through it. ConvexPieces cleans and orients an
 * outline, tries it whole and otherwise cuts it into triangles, with AddPiece checking each
 * polygon before Box2D sees it. Overlap stands apart and measures two finished fixtures. Nothing
 * is kept between calls.
 */
#include "Shapes.hpp"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Box2D welds points closer than half a linear slop and asserts when fewer than three are left
// or the area vanishes; we keep well clear of both.
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = 1e-6f;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

// Positive for counter-clockwise points: (0, 0), (2, 0), (2, 1) gives 1. Summed in double because
// far from the origin large products nearly cancel. The list must not be empty if the result is to
// mean anything.
float SignedArea(const std::vector<b2Vec2>& p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& v = p[(i + 1) % n];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a * 0.5);
}

bool Finite(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Whether Box2D's Set will take these points without asserting: 3 to 8 finite points, no two
// closer than the weld distance, and a real area.
bool SafeForSet(const std::vector<b2Vec2>& p) {
    if (p.size() < 3 || p.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        if (!Finite(p[i])) return false;
        for (size_t j = i + 1; j < p.size(); ++j)
            if (b2DistanceSquared(p[i], p[j]) < kWeld * kWeld) return false;
    }
    return std::fabs(SignedArea(p)) > kMinArea;
}

bool AddPiece(std::vector<b2PolygonShape>& out, const std::vector<b2Vec2>& p) {
    if (!SafeForSet(p)) return false;
    b2PolygonShape s;
    s.Set(p.data(), static_cast<int32>(p.size()));
    out.push_back(s);
    return true;
}

bool IsConvexCcw(const std::vector<b2Vec2>& p) {
    // Three corners in a line give zero and pass; Box2D leaves out the middle one when it builds
    // the hull.
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0.0f) return false;
    return true;
}

bool InTriangle(b2Vec2 q, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    // Takes a counter-clockwise triangle and counts its edges as inside, so a corner that just
    // touches a candidate ear blocks it.
    return Cross(a, b, q) >= 0.0f && Cross(b, c, q) >= 0.0f && Cross(c, a, q) >= 0.0f;
}

// The y axis sets the angle and the x axis is measured along it, which gives sx its sign. Axes
// (-2, 0) and (0, 3) give angle 0, sx -2, sy 3. A flipped y axis comes out as half a turn with a
// negative sx. Skew is lost, as a frame has no place for it.
Frame2 FromAxes(b2Vec2 origin, b2Vec2 ax, b2Vec2 ay) {
    Frame2 f;
    f.origin = origin;
    float ly = ay.Length();
    float lx = ax.Length();
    if (ly > 1e-6f) {
        f.angle = std::atan2(-ay.x, ay.y);
        f.sy = ly;
        f.sx = ax.x * std::cos(f.angle) + ax.y * std::sin(f.angle);
    } else if (lx > 1e-6f) {
        f.angle = std::atan2(ax.y, ax.x);
        f.sx = lx;
        f.sy = 0.0f;
    } else {
        f.angle = 0.0f;
        f.sx = f.sy = 0.0f;
    }
    return f;
}

}  // namespace

Frame2 WorldFrame(const Transform& t) {
    Vector3 o = t.position();
    Vector3 ax = t.TransformVector(Vector3::right());
    Vector3 ay = t.TransformVector(Vector3::up());
    return FromAxes({o.x, o.y}, {ax.x, ax.y}, {ay.x, ay.y});
}

// Built from the rotation alone, so a mirroring scale does not turn the body; it shows up in the
// collider's relative frame.
b2Transform WorldPose(const Transform& t) {
    Vector3 o = t.position();
    Quaternion q = t.rotation();
    Vector3 ax = q * Vector3::right();
    Vector3 ay = q * Vector3::up();
    Frame2 f = FromAxes({o.x, o.y}, {ax.x, ax.y}, {ay.x, ay.y});
    b2Transform xf;
    xf.Set(f.origin, f.angle);
    return xf;
}

Frame2 Relative(const Frame2& world, const b2Transform& body) {
    Frame2 r = world;
    // The inverse pose is applied: (6, 0) seen from a body at (5, 0) turned by 90 degrees is (0,
    // -1). The scales pass through unchanged.
    r.origin = b2MulT(body, world.origin);
    r.angle = world.angle - body.q.GetAngle();
    return r;
}

b2Vec2 Map(const Frame2& f, Vector2 p) {
    b2Rot q(f.angle);
    // Scale first, then turn, then shift. With origin (1, 0), 90 degrees and sx 2, the point (1,
    // 0) becomes (2, 0), then (0, 2), then (1, 2).
    return f.origin + b2Mul(q, b2Vec2(p.x * f.sx, p.y * f.sy));
}

bool IsFinite(const b2Transform& xf) {
    return Finite(xf.p) && std::isfinite(xf.q.s) && std::isfinite(xf.q.c);
}

bool IsFinite(const Frame2& f) {
    return Finite(f.origin) && std::isfinite(f.angle) && std::isfinite(f.sx) && std::isfinite(f.sy);
}

std::vector<b2PolygonShape> ConvexPieces(const std::vector<b2Vec2>& input, bool& dropped) {
    dropped = false;
    std::vector<b2PolygonShape> out;
    // Weld neighbours (the closing pair too) and drop non-finite points.
    std::vector<b2Vec2> p;
    p.reserve(input.size());
    for (const b2Vec2& v : input) {
        if (!Finite(v)) {
            dropped = true;
            continue;
        }
        if (!p.empty() && b2DistanceSquared(p.back(), v) < kWeld * kWeld) continue;
        p.push_back(v);
    }
    while (p.size() > 1 && b2DistanceSquared(p.front(), p.back()) < kWeld * kWeld) p.pop_back();
    if (p.size() < 3) {
        // An empty outline loses nothing, so it does not count as dropped.
        dropped = dropped || !input.empty();
        return out;
    }
    float area = SignedArea(p);
    if (std::fabs(area) <= kMinArea) {
        dropped = true;
        return out;
    }
    // The convexity and ear tests expect counter-clockwise corners, and a mirrored frame reverses
    // the winding.
    if (area < 0.0f) std::reverse(p.begin(), p.end());

    // If AddPiece refuses, say for two distant corners that nearly meet, it has added nothing and
    // the clipping starts with an empty result.
    if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvexCcw(p) && AddPiece(out, p))
        return out;

    // Ear clipping. A polygon that crosses itself may run out of ears; what is left is dropped.
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = 0;
    size_t i = 0;
    while (idx.size() > 3) {
        // Counts misses since the last ear. Once a whole round finds none, the loop would never
        // end; the triangles cut so far are kept.
        if (guard++ > idx.size()) {
            dropped = true;
            return out;
        }
        size_t n = idx.size();
        size_t ia = idx[(i + n - 1) % n], ib = idx[i % n], ic = idx[(i + 1) % n];
        const b2Vec2 &a = p[ia], &b = p[ib], &c = p[ic];
        bool ear = Cross(a, b, c) > 0.0f;
        for (size_t k = 0; ear && k < n; ++k) {
            size_t j = idx[k];
            if (j == ia || j == ib || j == ic) continue;
            if (InTriangle(p[j], a, b, c)) ear = false;
        }
        if (ear) {
            // A triangle that is too thin is left out, but its corner still goes, so the clipping
            // can move on.
            if (!AddPiece(out, {a, b, c})) dropped = true;
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i % n));
            guard = 0;
            if (i >= idx.size()) i = 0;
        } else {
            i = (i + 1) % n;
        }
    }
    if (!AddPiece(out, {p[idx[0]], p[idx[1]], p[idx[2]]})) dropped = true;
    return out;
}

bool Overlap(const b2Fixture* a, const b2Fixture* b) {
    const b2Shape* sa = a->GetShape();
    const b2Shape* sb = b->GetShape();
    b2DistanceInput in;
    in.proxyA.Set(sa, 0);
    in.proxyB.Set(sb, 0);
    in.transformA = a->GetBody()->GetTransform();
    in.transformB = b->GetBody()->GetTransform();
    // Without Box2D's polygon skin: a trigger's edge is where the content put it.
    in.useRadii = false;
    // b2Distance reads the cache as a starting guess, so the count must be zero for a fresh start.
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // With radii off, a circle is just its centre, so its radius is added back: radii 0.5 and 0.25
    // touch at distance 0.75. The small margin lets touching shapes count despite rounding.
    float ra = sa->GetType() == b2Shape::e_circle ? sa->m_radius : 0.0f;
    float rb = sb->GetType() == b2Shape::e_circle ? sb->m_radius : 0.0f;
    return out.distance <= ra + rb + 10.0f * b2_epsilon;
}

}  // namespace engine::physics
