#include "engine/AnimationCurve.hpp"

#include <cmath>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (std::isnan(time) || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // First key strictly after `time`; keys out of order end the search early rather than
    // reading past the list.
    size_t hi = 1;
    while (hi + 1 < keys.size() && keys[hi].time <= time) ++hi;
    const Keyframe& a = keys[hi - 1];
    const Keyframe& b = keys[hi];

    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
