#pragma once
// Seedable random source shared by everything left to chance, so a seeded run replays exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    // [0, 1].
    static float value();
    static uint64_t NextBits();
};

}  // namespace engine
