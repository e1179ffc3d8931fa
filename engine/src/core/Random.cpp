/*
 * Produces a repeatable stream of random numbers from one shared state. Draws go through NextBits
 * and advance that state, so the same seed gives the same values only if the calls come in the
 * same order.
 */
#include "engine/Random.hpp"

namespace engine {

namespace {
// xoshiro256** seeded through splitmix64: small, fast and identical on every platform.
struct State {
    uint64_t s[4];
};
void Seed(State& st, uint64_t seed) {
    for (auto& v : st.s) {
        seed += 0x9e3779b97f4a7c15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        v = z ^ (z >> 31);
    }
}
State& state() {
    static State st = [] {
        State x{};
        Seed(x, 0x5eedu);
        return x;
    }();
    return st;
}
// k must lie between 1 and 63, since shifting by 64 bits is undefined.
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Seed(state(), seed);
}

uint64_t Random::NextBits() {
    auto& st = state();
    uint64_t* s = st.s;
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    // An empty range draws nothing, so the stream does not advance.
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    // With a span of 10 the limit ends in 610 and the maximum in 615, so the top six values are
    // drawn again.
    do {
        r = NextBits();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value() {
    // Keeps 53 bits and divides by 2^53 - 1, so 1.0 itself can come out.
    return static_cast<float>(static_cast<double>(NextBits() >> 11) / 9007199254740991.0);
}

float Random::Range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * value();
}

}  // namespace engine
