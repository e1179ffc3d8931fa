/*
 * Builds a skeleton and its animation state from the assigned skeleton data and advances that
 * state on each Update. The accessors compare the assigned data with the data last built from and
 * rebuild when they differ, so pointers obtained earlier do not survive a change of data.
 */
#include "engine/SkeletonAnimation.hpp"

#include "engine/Time.hpp"

namespace engine {

void SkeletonComponent::Initialize(bool overwrite) {
    if (!skeletonData) {
        // With builtFrom_ null as well, the accessors see no difference and return null without
        // coming back here.
        skeleton_.reset();
        state_.reset();
        builtFrom_.reset();
        return;
    }
    if (skeleton_ && !overwrite && builtFrom_ == skeletonData) return;
    builtFrom_ = skeletonData;
    skeleton_ = std::make_unique<Skeleton>(skeletonData);
    auto stateData = std::make_shared<AnimationStateData>();
    stateData->skeletonData = skeletonData;
    state_ = std::make_unique<AnimationState>(std::move(stateData));
    if (!initialSkinName.empty()) {
        skeleton_->SetSkin(initialSkinName);  // logs when unknown; the default skin stays
        skeleton_->SetSlotsToSetupPose();
    }
    if (!AnimationName.empty()) state_->SetAnimation(0, AnimationName, loop);
}

Skeleton* SkeletonComponent::skeleton() {
    // Data assigned after Awake (by code, or replaced) is picked up on first use.
    if (skeletonData != builtFrom_) Initialize(false);
    return skeleton_.get();
}

AnimationState* SkeletonComponent::state() {
    if (skeletonData != builtFrom_) Initialize(false);
    return state_.get();
}

void SkeletonComponent::Awake() {
    Initialize(false);
}

void SkeletonComponent::Update() {
    if (AnimationState* s = state()) s->Update(Time::deltaTime * timeScale);
}

}  // namespace engine
