#pragma once
// The length of a named skeletal animation, with an error line for whatever is missing.
#include <string>

namespace engine {
class SkeletonComponent;
}

namespace game {

class SkeletonUtil {
public:
    // Seconds; 0 with an error logged when the component, its state or data, or the animation
    // is missing ("Animation '<name>' not found." for the last).
    static float GetAnimationLength(engine::SkeletonComponent* skeletonAnimation,
                                    const std::string& animationName);
};

}  // namespace game
