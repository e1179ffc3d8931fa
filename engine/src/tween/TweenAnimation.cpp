/*
 * Builds a scale tween on its own object at Awake and keeps the handle so that DORestart can
 * replay it.
 */
#include "engine/TweenAnimation.hpp"

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"

namespace engine {

void TweenAnimation::Awake() {
    // Auto-kill is off because a finished tween would otherwise be released and tween_ would no
    // longer resolve.
    tween_ =
        DOScale(transform(), endValue, duration).SetEase(ease).SetDelay(delay).SetId(id).SetAutoKill(false);
    if (!autoPlay) tween_.Pause();
}

void TweenAnimation::DORestart() {
    tween_.Restart();
}

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
    t.Field("id", &TweenAnimation::id);
    t.Field("endValue", &TweenAnimation::endValue);
    t.Field("duration", &TweenAnimation::duration);
    t.Field("delay", &TweenAnimation::delay);
    t.Field("ease", &TweenAnimation::ease);
    t.Field("autoPlay", &TweenAnimation::autoPlay);
    t.Method("DORestart", &TweenAnimation::DORestart);
}

}  // namespace engine
