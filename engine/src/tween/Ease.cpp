/*
 * Maps a tween's progress to an eased fraction, with one formula for each curve. Progress is
 * clamped to 0 to 1 first, and the curves run from 0 to 1 up to rounding. The back and elastic
 * curves leave that range on the way, so callers must accept values below 0 or above 1.
 */
#include "engine/Ease.hpp"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Four parabolas joined end to end, each shifted so that its lowest point lies at t = 0. For t =
// 0.5 the second applies: t becomes about -0.045 and the result is 0.7656.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Elastic eases with amplitude 1 and period 0.3 (of the whole duration).
constexpr float kElasticPeriod = 0.3f;
// A quarter period makes the sine exactly -1 where the elastic curves meet their end: OutElastic
// starts at -1 + 1 = 0, and InElastic finishes at 1.
constexpr float kElasticShift = kElasticPeriod / 4.0f;
}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) t = 0.0f;  // also catches NaN
    if (t > 1.0f) t = 1.0f;
    const float s = kBackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // The doubled t selects the half. For 0.75 it is 1.5, then 0.5 after the shift, which
            // gives 0.875.
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, so the end point is returned
            // exactly.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
            t -= 2.0f;
            return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InElastic:
            if (t == 0.0f || t == 1.0f) return t;
            t -= 1.0f;
            return -(std::pow(2.0f, 10.0f * t) *
                     std::sin((t - kElasticShift) * (2.0f * kPi) / kElasticPeriod));
        case Ease::OutElastic:
            if (t == 0.0f || t == 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) *
                       std::sin((t - kElasticShift) * (2.0f * kPi) / kElasticPeriod) +
                   1.0f;
    }
    // Reached for an ease without a case above, which then acts as linear.
    return t;
}

}  // namespace engine
