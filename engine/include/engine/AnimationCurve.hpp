#pragma once
// An authored curve: keys with time, value and in/out tangents (value per unit of time),
// evaluated piecewise with cubic Hermite segments. Keys are expected in ascending time, as the
// editor writes them. Before the first key and after the last the curve holds their values.
// A segment whose tangent at either end is infinite (a stepped key) holds its first value.
// Plain data: the content loader and the game read and write `keys` directly.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

struct AnimationCurve {
    std::vector<Keyframe> keys;

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // Time of the last key (0 without keys).
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace engine
