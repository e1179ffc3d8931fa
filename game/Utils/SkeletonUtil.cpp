/*
 * Looks up an animation by name in the data behind a skeleton component and returns its duration,
 * leaving with a logged error and 0 at the first missing link.
 */
#include "game/Utils/SkeletonUtil.hpp"

#include "engine/Log.hpp"
#include "engine/Skeleton.hpp"
#include "engine/SkeletonAnimation.hpp"

namespace game {

float SkeletonUtil::GetAnimationLength(engine::SkeletonComponent* skeletonAnimation,
                                       const std::string& animationName) {
    if (!skeletonAnimation) {
        engine::Log::Error("SkeletonAnimation is missing.");
        return 0.0f;
    }
    engine::AnimationState* state = skeletonAnimation->state();
    // The order matters: each pointer is tested before the next is reached through it, so a state
    // without data ends here.
    if (!state || !state->Data() || !state->Data()->skeletonData) {
        engine::Log::Error("AnimationState is not properly set.");
        return 0.0f;
    }
    const engine::SkeletonData::Animation* animation =
        state->Data()->skeletonData->FindAnimation(animationName);
    if (!animation) {
        engine::Log::Error("Animation '" + animationName + "' not found.");
        return 0.0f;
    }
    return animation->duration;
}

}  // namespace game
