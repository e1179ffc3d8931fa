/*
 * Helpers for delays, rounding, image sizing and skeleton fades that keep no state between calls.
 * Delays and value tweens are handed to the tween manager, while a fade runs as a coroutine on the
 * behaviour passed in. Image sizing takes its factor from the ratio helper, which reads the
 * rectangle as it stands at that moment.
 */
#include "game/Utils/TaskUtil.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Ref.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/Time.hpp"
#include "engine/TweenManager.hpp"

namespace game {

void TaskUtil::Delay(float delayTime, Callback callback) {
    engine::Tweens::DelayedCall(
        delayTime,
        [callback = std::move(callback)] {
            if (callback) callback();
        },
        false);
}

float TaskUtil::Round(float value, int digits) {
    float m = 1.0f;
    for (int i = 0; i < digits; ++i) m *= 10.0f;
    // Negative digits take this loop instead: -2 gives m = 0.01, which rounds to whole hundreds.
    for (int i = 0; i > digits; --i) m /= 10.0f;
    const float v = value * m;
    const float whole = std::trunc(v);
    const float frac = v - whole;
    float result;
    if (v >= 0.0f) {
        if (frac == 0.5f) {
            result = std::fmod(whole, 2.0f) == 0.0f ? whole : whole + 1.0f;
        } else {
            result = std::floor(v + 0.5f);
        }
    } else {
        // Mirrors the positive branch, since trunc cuts toward zero: -2.5 has whole -2, which is
        // even and stays, while -3.5 has whole -3 and moves to -4.
        if (frac == -0.5f) {
            result = std::fmod(whole, 2.0f) == 0.0f ? whole : whole - 1.0f;
        } else {
            result = std::ceil(v - 0.5f);
        }
    }
    return result / m;
}

void TaskUtil::DOValue(float from, float to, float duration, float field) {
    // The setter runs after this function has returned, so the copy is shared with it on the heap.
    auto copy = std::make_shared<float>(field);
    engine::Tweens::To([from] { return from; }, [copy](float x) { *copy = x; }, to, duration);
}

void TaskUtil::ResizeImage(engine::Image* image, float max) {
    if (!image) return;
    // The native size has to be set before the ratio is taken. With anchors together, a 400 by 200
    // picture and max 100 give 0.25, so it ends at 100 by 50.
    image->SetNativeSize();
    engine::RectTransform* rt = image->rectTransform();
    if (!rt) return;
    rt->sizeDelta *= CaculateRatioImageContent(rt, max);
}

float TaskUtil::CaculateRatioImageContent(engine::RectTransform* rt, float max) {
    if (!rt) return 1.0f;
    const engine::Rect r = rt->rect();
    const float longer = std::max(r.width, r.height);
    return longer > 0.0f ? max / longer : 1.0f;
}

namespace {

// Writes the alpha while the skeleton lives; false once it is gone.
bool SetAlpha(const engine::Ref<engine::SkeletonAnimation>& skeleton, float alpha) {
    engine::SkeletonAnimation* anim = skeleton.Get();
    if (!anim || !anim->skeleton()) return false;
    anim->skeleton()->color.a = alpha;
    return true;
}

engine::Routine FadeRoutine(engine::Ref<engine::SkeletonAnimation> skeleton, float duration, bool fadeIn,
                            std::function<void()> action) {
    if (fadeIn) {
        engine::SkeletonAnimation* anim = skeleton.Get();
        if (!anim || !anim->skeleton() || anim->skeleton()->color.a == 1.0f) co_return;
        float counter = 0.0f;
        while (counter < duration) {
            // The skeleton may be destroyed during the wait, so it is looked up again for each
            // write; once it is gone the routine ends without calling the action.
            if (!SetAlpha(skeleton, counter / duration)) co_return;
            co_await engine::NextFrame{};
            counter += engine::Time::deltaTime;
        }
        // The last write in the loop is still below 1, and a duration of 0 skips the loop, so the
        // end value is written here.
        if (!SetAlpha(skeleton, 1.0f)) co_return;
    } else {
        float counter = 1.0f;
        while (counter > 0.0f) {
            if (!SetAlpha(skeleton, counter)) co_return;
            co_await engine::NextFrame{};
            counter -= engine::Time::deltaTime / duration;
        }
        if (!SetAlpha(skeleton, 0.0f)) co_return;
    }
    if (action) action();
}

}  // namespace

engine::RoutineHandle TaskUtil::FadeSkeleton(engine::Behaviour* mon, engine::SkeletonAnimation* skeleton,
                                             float duration, bool fadeIn, std::function<void()> action) {
    if (!mon) return {};
    return mon->StartCoroutine(
        FadeRoutine(engine::Ref<engine::SkeletonAnimation>(skeleton), duration, fadeIn, std::move(action)));
}

}  // namespace game
