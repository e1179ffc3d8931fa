#pragma once
// Small shared steps: the delayed call on scaled game time, rounding with halves to even, and
// a few helpers kept for content.
#include <functional>

#include "engine/Routine.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
class Behaviour;
class Image;
class RectTransform;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class TaskUtil {
public:
    // Runs `callback` (when set) after `delayTime` seconds of scaled game time. The call belongs
    // to no object: it fires even when whoever scheduled it is gone, and nothing cancels it, so
    // callbacks capture Refs, never `this`.
    static void Delay(float delayTime, Callback callback);

    // `value` rounded to `digits` decimals in single precision; an exact half goes to the even
    // neighbour (0.125 -> 0.12, 0.375 -> 0.38).
    static float Round(float value, int digits);

    // A float tween from `from` to `to` whose updates land in a private copy of `field`; it
    // changes nothing outside.
    static void DOValue(float from, float to, float duration, float field);

    // Sizes the image to its picture, then scales it so that its longer side is `max`.
    static void ResizeImage(engine::Image* image, float max);
    // The factor that makes the rectangle's longer side `max` (1 for an empty rectangle).
    static float CaculateRatioImageContent(engine::RectTransform* rt, float max);

    // Fades the skeleton's alpha once per frame in a routine run by `mon`, and returns it.
    // Fading in from alpha 1 ends at once without calling `action`; otherwise the alpha goes
    // from 0 (in) or 1 (out) to its end over `duration` seconds of scaled time, then `action`
    // (when set) is called.
    static engine::RoutineHandle FadeSkeleton(engine::Behaviour* mon, engine::SkeletonAnimation* skeleton,
                                              float duration, bool fadeIn, std::function<void()> action);
};

}  // namespace game
