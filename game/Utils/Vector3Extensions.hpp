#pragma once
// Copies of a vector with chosen components replaced: v.With(std::nullopt, 2.0f) keeps x and z.
#include <optional>

#include "engine/Math.hpp"

namespace game {

class Vector3Extensions {
public:
    static engine::Vector3 With(engine::Vector3 original, std::optional<float> x = std::nullopt,
                                std::optional<float> y = std::nullopt,
                                std::optional<float> z = std::nullopt) {
        return {x.value_or(original.x), y.value_or(original.y), z.value_or(original.z)};
    }
};

}  // namespace game
