/*
 * A component is taken from its argument when one is given, zero included, and from the original
 * otherwise.
 */
#pragma once
// Copies of a rotation with chosen components replaced.
#include <optional>

#include "engine/Math.hpp"

namespace game {

class QuaternionExtensions {
public:
    static engine::Quaternion With(engine::Quaternion original, std::optional<float> x = std::nullopt,
                                   std::optional<float> y = std::nullopt,
                                   std::optional<float> z = std::nullopt,
                                   std::optional<float> w = std::nullopt) {
        engine::Quaternion q = original;
        if (x) q.x = *x;
        if (y) q.y = *y;
        if (z) q.z = *z;
        if (w) q.w = *w;
        // Not normalized: replacing a single component of a unit quaternion can leave a length
        // other than one.
        return q;
    }
};

}  // namespace game
