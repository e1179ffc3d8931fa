/*
 * Starts skeleton animations on track 0 by name, first comparing the track's current entry with
 * the wanted animation so that repeated calls do not restart the motion. With no skeleton
 * component or no animation state, a call changes nothing.
 */
#include "game/HandTutorial/Hand.hpp"

#include "engine/Registry.hpp"
#include "engine/Skeleton.hpp"

namespace game {

bool Hand::IsPlayingAnimation(const std::string& animationName) {
    engine::SkeletonAnimation* a = anim.Get();
    engine::AnimationState* state = a ? a->state() : nullptr;
    if (!state) return false;
    std::shared_ptr<engine::TrackEntry> entry = state->GetCurrent(0);
    if (!entry || !entry->animation) return false;
    const engine::SkeletonData* data = state->Data() ? state->Data()->skeletonData.get() : nullptr;
    const engine::SkeletonData::Animation* wanted = data ? data->FindAnimation(animationName) : nullptr;
    // Compares pointers into the state's own skeleton data. A name the skeleton lacks gives null
    // and so false.
    return wanted && entry->animation == wanted;
}

void Hand::PlayAnimStart(bool loop) {
    // The check ignores `loop`: if `_start` is already current, a call with the other value leaves
    // its looping as it was.
    if (IsPlayingAnimation(_start)) return;
    if (engine::SkeletonAnimation* a = anim.Get(); a && a->state()) a->state()->SetAnimation(0, _start, loop);
}

void Hand::PlayAnimMove() {
    if (IsPlayingAnimation(_move)) return;
    engine::SkeletonAnimation* a = anim.Get();
    if (!a || !a->state()) return;
    a->state()->SetAnimation(0, _move, true);
    a->loop = true;
}

void Hand::PlayAnimClick() {
    if (IsPlayingAnimation(_start)) return;
    if (engine::SkeletonAnimation* a = anim.Get(); a && a->state()) a->state()->SetAnimation(0, _start, true);
}

void Hand::Describe(engine::TypeBuilder<Hand>& t) {
    t.Field("anim", &Hand::anim);
    t.Field("_start", &Hand::_start);
    t.Field("_move", &Hand::_move);
    t.Field("speed", &Hand::speed);
    t.Method("PlayAnimStart", &Hand::PlayAnimStart);
    t.Method("PlayAnimMove", &Hand::PlayAnimMove);
    t.Method("PlayAnimClick", &Hand::PlayAnimClick);
}

}  // namespace game
