#pragma once
// The tutorial hand: plays its tap (`_start`) and move (`_move`) animations on track 0.
#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SkeletonAnimation.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Hand final : public engine::Behaviour {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    std::string _start;
    std::string _move;
    float speed = 2.0f;

    // Each does nothing while its animation is track 0's current entry (even a finished one).
    void PlayAnimStart(bool loop);
    void PlayAnimMove();
    void PlayAnimClick();

    static void Describe(engine::TypeBuilder<Hand>& t);

private:
    bool IsPlayingAnimation(const std::string& animationName);
};

}  // namespace game
