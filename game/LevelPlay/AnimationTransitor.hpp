#pragma once
// Lets a level's skeletal animations react to a level object: when `targetObj` bumps into this
// object (a 2D collision; triggers are not handled), every `changeToAnim` switch is made, and
// `returnAfter` seconds later every `returntoAnims` switch. Bumps while changed start nothing.
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Ref.hpp"
#include "engine/SkeletonAnimation.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class InteractableObj;

// One switch: track 0 of `animToChange` to the animation `animName`.
struct ChangeAnim {
    engine::Ref<engine::SkeletonAnimation> animToChange;
    std::string animName;
    bool loop = false;

    // Does nothing once the skeleton is gone.
    void Change() const;

    static void Describe(engine::TypeBuilder<ChangeAnim>& t);
};

class AnimationTransitor final : public engine::Behaviour {
public:
    engine::Ref<InteractableObj> targetObj;
    std::vector<game::ChangeAnim> changeToAnim;
    engine::Event<> startChanged;
    float returnAfter = 0.0f;
    std::vector<game::ChangeAnim> returntoAnims;
    engine::Event<> returnChanged;
    bool isChangeAnim = false;

    // Logs a switch naming an animation its skeleton does not have.
    void Start() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    // The change; the switch back runs on scaled time and does nothing once this is gone.
    void ChangeAnim();

    static void Describe(engine::TypeBuilder<AnimationTransitor>& t);
};

}  // namespace game
