#pragma once
// One authored piece of the wheel. `index` and `weight` (the running sum of the chances up to
// and including this piece) are set when the wheel is prepared; a chance of 0 is never drawn.
#include "engine/Ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RewardSpin;

struct WheelPiece {
    int index = 0;
    double weight = 0;
    float chance = 100.0f;
    engine::Ref<RewardSpin> rewardSpin;

    static void Describe(engine::TypeBuilder<WheelPiece>& t);
};

}  // namespace game
