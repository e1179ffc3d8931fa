/*
 * Adds points between those of a polyline along a cubic Hermite curve that still passes through
 * the inputs. Smooth divides each span by its straight length, and Evaluate blends the two end
 * points with tangents taken from their neighbours.
 */
#include "engine/CurveSmoother.hpp"

#include <cmath>
#include <string>

#include "engine/Log.hpp"

namespace engine {

namespace {
// A guard against a tiny segment length turning one span into millions of points.
constexpr double kMaxSamplesPerSpan = 100000.0;

// Needs at least two points, which Smooth ensures. Inner points use half the step between their
// neighbours; the ends have only one neighbour.
Vector3 Tangent(std::span<const Vector3> p, size_t i) {
    size_t last = p.size() - 1;
    if (i == 0) return p[1] - p[0];
    if (i == last) return p[last] - p[last - 1];
    return (p[i + 1] - p[i - 1]) * 0.5f;
}

// The curve between points i and i+1 at local parameter t in [0, 1].
Vector3 Evaluate(std::span<const Vector3> p, size_t i, float t) {
    float t2 = t * t, t3 = t2 * t;
    // At t = 0 only h00 is 1 and at t = 1 only h01, the others being 0, so neighbouring spans meet
    // at their shared point.
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    return p[i] * h00 + Tangent(p, i) * h10 + p[i + 1] * h01 + Tangent(p, i + 1) * h11;
}
}  // namespace

std::vector<Vector3> CurveSmoother::Smooth(std::span<const Vector3> points, float segmentLength) {
    std::vector<Vector3> out(points.begin(), points.end());
    if (points.size() < 2) return out;
    if (!std::isfinite(segmentLength) || segmentLength <= 0.0f) {
        Log::Error("CurveSmoother: the segment length must be a positive number, not " +
                   std::to_string(segmentLength) + "; the points are left as they are");
        return out;
    }
    out.clear();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        out.push_back(points[i]);
        float d = Vector3::Distance(points[i], points[i + 1]);
        if (!std::isfinite(d)) continue;  // nothing sensible lies between
        // A distance of 10 with segment length 3 gives 3 pieces, hence two new points, at t = 1/3
        // and 2/3.
        double n = std::floor(static_cast<double>(d / segmentLength));
        if (n < 2.0) continue;
        // Capped before the cast, because converting a double too large for int is undefined.
        if (n > kMaxSamplesPerSpan) {
            Log::Error("CurveSmoother: " + std::to_string(n) + " samples asked for between two points; " +
                       std::to_string(static_cast<int>(kMaxSamplesPerSpan)) + " are inserted");
            n = kMaxSamplesPerSpan;
        }
        int count = static_cast<int>(n);
        for (int k = 1; k < count; ++k)
            out.push_back(Evaluate(points, i, static_cast<float>(k) / static_cast<float>(count)));
    }
    out.push_back(points.back());
    return out;
}

}  // namespace engine
