#pragma once
// Smooths a polyline for paths and drawn lines. The result keeps every given point, exactly
// and in order; between two neighbours at distance d, with n = floor(d / segmentLength), it
// inserts n - 1 samples when n >= 2, at parameters i + k/n (k = 1 .. n-1) of one smooth curve
// per axis through all the points, parameterised by the point index. The curves are cubic
// Hermite with automatic tangents: the mean of the two neighbouring slopes inside, the slope
// to the neighbour at the ends (so two points give evenly spaced samples on their segment).
#include <span>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

struct CurveSmoother {
    static std::vector<Vector3> Smooth(std::span<const Vector3> points, float segmentLength);
};

}  // namespace engine
