#pragma once
// Easing functions (Penner's equations): pure maps from normalised time t in [0, 1] to eased
// progress that starts at 0 and ends at 1. The Back and Elastic eases leave [0, 1] in between,
// and tweens store what they compute (a renderer clamps when it draws).
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    InElastic,
    OutElastic,
};

// Overshoot of the Back eases (about 10% past the end for OutBack).
inline constexpr float kBackOvershoot = 1.70158f;

// t outside [0, 1] is clamped. An unknown value (bad data cast to Ease) eases linearly.
float EaseValue(Ease ease, float t);

}  // namespace engine
