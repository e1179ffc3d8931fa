/*
 * Appends coloured triangles to one vertex list and one index list, which grow until Clear, so
 * several shapes can share a single draw. Quads pass through KeptRectangle first: a rectangular
 * remainder goes to AddRegion as two triangles, a partial radial one to AddRadial as a fan round
 * the centre. Outlines are built from four thin quads, while polylines write their vertices
 * directly. Indices count from the start of the whole list, not from the current shape.
 */
#include "desktop/RenderMesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {

namespace {

float Length(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Expects t in 0..1. The difference is taken in float, so a channel that falls from a to b works
// as well as one that rises.
SDL_Color LerpColor(SDL_Color a, SDL_Color b, float t) {
    auto ch = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// NaN keeps nothing.
float FillFraction(float amount) {
    return amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

}  // namespace

float Quad::width() const {
    return Length(bl, br);
}
float Quad::height() const {
    return Length(bl, tl);
}

// Works from three corners and never reads tr, which is taken to complete the parallelogram.
SDL_FPoint Quad::At(float s, float t) const {
    return {bl.x + s * (br.x - bl.x) + t * (tl.x - bl.x), bl.y + s * (br.y - bl.y) + t * (tl.y - bl.y)};
}

Quad Quad::Sub(float s0, float t0, float s1, float t1) const {
    return {At(s0, t0), At(s0, t1), At(s1, t1), At(s1, t0)};
}

void Mesh::Clear() {
    // Clearing a vector keeps its capacity, so a mesh refilled for item after item reuses its
    // memory.
    vertices.clear();
    indices.clear();
}

int Mesh::Vertex(const Quad& q, float s, float t, SDL_Color color, bool flipX, bool flipY) {
    // Texture rows run top-down, the element's t bottom-up. SDL refuses the whole mesh when a
    // coordinate strays outside 0..1, as a rounding of a cut region's edge can.
    const float u = std::clamp(flipX ? 1.0f - s : s, 0.0f, 1.0f);
    const float v = std::clamp(flipY ? t : 1.0f - t, 0.0f, 1.0f);
    // The position uses s and t unclamped; the clamp above affects the texture coordinate alone.
    vertices.push_back({q.At(s, t), color, {u, v}});
    return static_cast<int>(vertices.size()) - 1;
}

// Horizontal with amount 0.25 keeps s 0..0.25 from origin 0, and 0.75..1 from origin 1. On a false
// return st still holds the whole square, so the result must be checked before st is used.
bool KeptRectangle(const Fill& fill, float (&st)[4]) {
    const float amount = FillFraction(fill.amount);
    st[0] = 0, st[1] = 0, st[2] = 1, st[3] = 1;
    switch (fill.method) {
        case FillMethod::None:
            return true;
        case FillMethod::Horizontal:
            if (fill.origin == 1)
                st[0] = 1.0f - amount;
            else
                st[2] = amount;
            return true;
        case FillMethod::Vertical:
            if (fill.origin == 1)
                st[1] = 1.0f - amount;
            else
                st[3] = amount;
            return true;
        case FillMethod::Radial360:
            if (amount >= 1.0f) return true;
            if (amount > 0.0f) return false;
            st[2] = 0.0f;  // nothing kept
            return true;
    }
    return true;
}

void Mesh::AddQuad(const Quad& q, SDL_Color color, const Fill& fill, bool flipX, bool flipY) {
    float st[4];
    if (!KeptRectangle(fill, st)) {
        AddRadial(q, color, fill, flipX, flipY);
        return;
    }
    AddRegion(q, st[0], st[1], st[2], st[3], color, flipX, flipY);
}

void Mesh::AddRegion(const Quad& q, float s0, float t0, float s1, float t1, SDL_Color color, bool flipX,
                     bool flipY) {
    // Written as negated comparisons so that NaN bounds are dropped along with empty or reversed
    // ones.
    if (!(s1 > s0) || !(t1 > t0)) return;
    const int a = Vertex(q, s0, t0, color, flipX, flipY);
    const int b = Vertex(q, s0, t1, color, flipX, flipY);
    const int c = Vertex(q, s1, t1, color, flipX, flipY);
    const int d = Vertex(q, s1, t0, color, flipX, flipY);
    // Two triangles sharing the diagonal from a to c.
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void Mesh::AddRadial(const Quad& q, SDL_Color color, const Fill& fill, bool flipX, bool flipY) {
    // Angles in the element's own square, counter-clockwise from +s, about its centre. The kept
    // wedge runs from the origin side's midpoint through `amount` of a turn.
    constexpr float kPi = std::numbers::pi_v<float>;
    static constexpr float kStart[] = {-kPi / 2, 0.0f, kPi / 2, kPi};  // bottom, right, top, left
    const float start = kStart[std::clamp(fill.origin, 0, 3)];
    const float sweep = FillFraction(fill.amount) * 2 * kPi * (fill.clockwise ? -1.0f : 1.0f);
    // Where a ray from the centre leaves the unit square.
    auto edge = [](float angle) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Scales the ray until its larger component reaches 0.5: at 45 degrees k is about 0.707,
        // which lands on the corner (1, 1).
        const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return SDL_FPoint{0.5f + dx * k, 0.5f + dy * k};
    };
    std::vector<SDL_FPoint> rim{edge(start)};
    // The square's corners lie at odd multiples of 45 degrees: every one the sweep passes over.
    const float step = kPi / 2;
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    // First corner beyond the start in the sweep's direction. From the bottom, clockwise: (start -
    // 45 degrees) / 90 degrees is -1.5, floored to -2, giving -135 degrees, the bottom-left
    // corner.
    float corner = kPi / 4 + step * (dir > 0 ? std::ceil((start - kPi / 4) / step + 1e-4f)
                                             : std::floor((start - kPi / 4) / step - 1e-4f));
    while ((corner - start) * dir < std::fabs(sweep)) {
        // Taking the signs alone gives exactly 0 or 1, free of trigonometric rounding. A clockwise
        // half turn from the bottom adds (0, 0), then (0, 1), before ending at the top midpoint.
        // Without these points the fan would cut straight across the corners.
        rim.push_back({0.5f + 0.5f * std::copysign(1.0f, std::cos(corner)),
                       0.5f + 0.5f * std::copysign(1.0f, std::sin(corner))});
        corner += step * dir;
    }
    rim.push_back(edge(start + sweep));
    const int centre = Vertex(q, 0.5f, 0.5f, color, flipX, flipY);
    int prev = Vertex(q, rim[0].x, rim[0].y, color, flipX, flipY);
    for (size_t i = 1; i < rim.size(); ++i) {
        const int next = Vertex(q, rim[i].x, rim[i].y, color, flipX, flipY);
        indices.insert(indices.end(), {centre, prev, next});
        prev = next;
    }
}

void Mesh::AddOutline(const Quad& q, float thickness, SDL_Color color) {
    const float w = q.width(), h = q.height();
    if (!(w > 0) || !(h > 0)) return;
    // Thickness becomes a fraction of each side: 2 pixels on a 40 by 10 quad is 0.05 across and
    // 0.2 up. The cap at half makes opposite bars of a small quad meet rather than overlap.
    const float ts = std::min(0.5f, thickness / w), tt = std::min(0.5f, thickness / h);
    AddQuad(q.Sub(0, 0, 1, tt), color);
    AddQuad(q.Sub(0, 1 - tt, 1, 1), color);
    // The side bars stop short of the top and bottom ones, so a translucent colour is not blended
    // twice at the corners.
    AddQuad(q.Sub(0, tt, ts, 1 - tt), color);
    AddQuad(q.Sub(1 - ts, tt, 1, 1 - tt), color);
}

void Mesh::AddPolyline(const std::vector<SDL_FPoint>& points, float startWidth, float endWidth,
                       SDL_Color startColor, SDL_Color endColor) {
    // Repeated points have no direction: drop them so every kept segment has one.
    std::vector<SDL_FPoint> p;
    for (SDL_FPoint pt : points) {
        // Compares with the last point kept, not the last one given, so a run of tiny steps still
        // adds a point once it has moved far enough.
        if (p.empty() || Length(p.back(), pt) > 1e-3f) p.push_back(pt);
    }
    if (p.size() < 2) return;
    std::vector<float> along(p.size(), 0.0f);
    float total = 0.0f;
    for (size_t i = 1; i < p.size(); ++i) {
        total += Length(p[i - 1], p[i]);
        along[i] = total;
    }
    auto normal = [&](size_t i) {  // of segment i -> i+1
        const float len = Length(p[i], p[i + 1]);
        return SDL_FPoint{-(p[i + 1].y - p[i].y) / len, (p[i + 1].x - p[i].x) / len};
    };
    // Taken before any vertex is added, so the indices below stay right when the mesh already
    // holds other shapes.
    const int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < p.size(); ++i) {
        SDL_FPoint n;
        float scale = 1.0f;
        if (i == 0) {
            n = normal(0);
        } else if (i + 1 == p.size()) {
            n = normal(i - 1);
        } else {
            const SDL_FPoint a = normal(i - 1), b = normal(i);
            n = {a.x + b.x, a.y + b.y};
            const float len = std::hypot(n.x, n.y);
            if (len < 1e-3f) {
                n = a;  // folds straight back
            } else {
                n = {n.x / len, n.y / len};
                // The offset along the averaged normal must grow to keep the line's width through
                // the bend: a right-angle turn gives a dot product of 0.707 and a scale of 1.414.
                // The cap of 2 takes hold for turns sharper than 120 degrees.
                scale = std::min(2.0f, 1.0f / std::max(1e-3f, n.x * a.x + n.y * a.y));
            }
        }
        // Progress goes by distance, not point count: after 30 of 40 pixels f is 0.75, so a width
        // running from 4 to 8 is 7 there.
        const float f = total > 0 ? along[i] / total : 0.0f;
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * f) * scale;
        const SDL_Color c = LerpColor(startColor, endColor, f);
        vertices.push_back({{p[i].x + n.x * half, p[i].y + n.y * half}, c, {0, 0}});
        vertices.push_back({{p[i].x - n.x * half, p[i].y - n.y * half}, c, {0, 0}});
    }
    for (int i = 0; i + 1 < static_cast<int>(p.size()); ++i) {
        const int a = base + 2 * i;
        // Point i owns vertices base + 2i and the one after, on opposite sides of the line.
        // Neighbouring segments share these pairs, which leaves no gap at a join.
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace desktop
