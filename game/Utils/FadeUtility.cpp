/*
 * Fades an object tree by setting each part's start alpha at once and then starting one tween per
 * part. Sprites and images use the ready-made fade, while skeletons and lines get a hand-built
 * tween that writes their alpha each step. The tweens run side by side and none reports back;
 * completion comes from a separate timer of matching length.
 */
#include "game/Utils/FadeUtility.hpp"

#include "engine/Image.hpp"
#include "engine/LineRenderer.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Skeleton.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Time.hpp"
#include "engine/TweenManager.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void FadeUtility::SetSkeletonAlpha(engine::SkeletonComponent* skeletonAnimation, float alpha) {
    if (!skeletonAnimation) return;
    if (engine::Skeleton* skeleton = skeletonAnimation->skeleton()) skeleton->color.a = alpha;
}

void FadeUtility::Fade(engine::SceneObject* obj, float startValue, float endValue, float duration,
                       Callback OnComplete) {
    // A null object ends the call here, so OnComplete is neither scheduled nor run.
    if (!obj) return;
    for (engine::SpriteRenderer* sprite : obj->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!sprite->sprite) continue;
        sprite->color.a = startValue;
        engine::DOFade(sprite, endValue, duration);
    }
    for (engine::SkeletonComponent* anim : obj->GetComponentsInChildren<engine::SkeletonComponent>()) {
        if (!anim->skeleton()) continue;
        SetSkeletonAlpha(anim, startValue);
        engine::Ref<engine::SkeletonComponent> ref(anim);
        // The tween reads and writes this shared copy rather than the skeleton, so it keeps its
        // progress even when the component has gone and SetSkeletonAlpha ignores the null.
        auto value = std::make_shared<float>(startValue);
        engine::Tweens::To([value] { return *value; },
                           [ref, value](float v) {
                               *value = v;
                               SetSkeletonAlpha(ref.Get(), v);
                           },
                           endValue, duration)
            .SetTarget(anim);
    }
    for (engine::Image* image : obj->GetComponentsInChildren<engine::Image>()) {
        if (!image->sprite) continue;
        image->color.a = startValue;
        engine::DOFade(image, endValue, duration);
    }
    for (engine::LineRenderer* line : obj->GetComponentsInChildren<engine::LineRenderer>()) {
        // Both ends take the same alpha, so a line that was more transparent at one end loses that
        // difference.
        line->startColor.a = startValue;
        line->endColor.a = startValue;
        engine::Ref<engine::LineRenderer> ref(line);
        auto value = std::make_shared<float>(startValue);
        engine::Tweens::To([value] { return *value; },
                           [ref, value](float v) {
                               *value = v;
                               if (engine::LineRenderer* l = ref.Get()) {
                                   l->startColor.a = v;
                                   l->endColor.a = v;
                               }
                           },
                           endValue, duration)
            .SetTarget(line);
    }
    // The extra frame puts completion after the last tween step: a 0.5 s fade at 0.02 s per frame
    // completes after 0.52 s. It is scheduled even when nothing under the object could be faded.
    TaskUtil::Delay(duration + engine::Time::deltaTime, std::move(OnComplete));
}

}  // namespace game
