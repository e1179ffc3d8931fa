/*
 * Swaps a set of skeleton animations when the target object collides with this one, and swaps them
 * back after a delay. A collision or a direct call enters ChangeAnim, which notifies startChanged,
 * plays the first set and schedules the return. `isChangeAnim` stays true through the whole cycle,
 * so triggers that arrive during it are dropped.
 */
#include "game/LevelPlay/AnimationTransitor.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "game/LevelPlay/InteractableObj.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void ChangeAnim::Change() const {
    engine::SkeletonAnimation* anim = animToChange.Get();
    if (!anim) return;
    if (engine::AnimationState* state = anim->state()) state->SetAnimation(0, animName, loop);
}

void ChangeAnim::Describe(engine::TypeBuilder<ChangeAnim>& t) {
    t.Field("animToChange", &ChangeAnim::animToChange);
    t.Field("animName", &ChangeAnim::animName);
    t.Field("loop", &ChangeAnim::loop);
}

void AnimationTransitor::Start() {
    // An animation name the skeleton does not have would only show when the change comes: say so
    // as the level starts.
    for (const auto* list : {&changeToAnim, &returntoAnims}) {
        // The type is qualified because inside this class plain ChangeAnim names the method.
        for (const game::ChangeAnim& c : *list) {
            const engine::SkeletonAnimation* anim = c.animToChange.Get();
            // Entries with no target or no skeleton data are passed over, as there is nothing to
            // look the name up in.
            if (!anim || !anim->skeletonData || anim->skeletonData->FindAnimation(c.animName)) continue;
            engine::Log::Error("AnimationTransitor " + gameObject()->name() + ": no animation '" +
                               c.animName + "' in skeleton '" + anim->skeletonData->name() + "'");
        }
    }
}

void AnimationTransitor::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::SceneObject* other = collision.gameObject();
    engine::Log::Info("collision object is " + (other ? other->name() : std::string()));
    InteractableObj* target = targetObj.Get();
    if (target && other && other == target->gameObject()) ChangeAnim();
}

void AnimationTransitor::ChangeAnim() {
    // An unset or destroyed `targetObj` blocks the change for direct calls too, not just for
    // collisions.
    if (isChangeAnim || !targetObj) return;
    // Set before the listeners run, so one that calls ChangeAnim again returns at once.
    isChangeAnim = true;
    startChanged.Invoke();
    for (const game::ChangeAnim& c : changeToAnim) c.Change();
    engine::Ref<AnimationTransitor> self(this);
    // The callback holds a Ref because this component may be gone by the time `returnAfter` has
    // passed.
    TaskUtil::Delay(returnAfter, [self] {
        AnimationTransitor* t = self.Get();
        if (!t) return;
        t->returnChanged.Invoke();
        // The listeners may have destroyed the level meanwhile.
        if (!(t = self.Get())) return;
        for (const game::ChangeAnim& c : t->returntoAnims) c.Change();
        // Cleared last, so a returnChanged listener that calls ChangeAnim is still refused and
        // cannot have its new animations overwritten by the return set.
        t->isChangeAnim = false;
    });
}

void AnimationTransitor::Describe(engine::TypeBuilder<AnimationTransitor>& t) {
    t.Field("targetObj", &AnimationTransitor::targetObj);
    t.Field("changeToAnim", &AnimationTransitor::changeToAnim);
    t.Field("startChanged", &AnimationTransitor::startChanged);
    t.Field("returnAfter", &AnimationTransitor::returnAfter);
    t.Field("returntoAnims", &AnimationTransitor::returntoAnims);
    t.Field("returnChanged", &AnimationTransitor::returnChanged);
    t.Field("isChangeAnim", &AnimationTransitor::isChangeAnim);
    t.Method("ChangeAnim", &AnimationTransitor::ChangeAnim);
}

}  // namespace game
