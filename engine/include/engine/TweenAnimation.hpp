#pragma once
// A tween authored on an object: a scale of the object's transform to `endValue`, created
// paused when the component wakes and kept after it completes, so that code replays it with
// RestartById(transform, id). Each restart plays from the start value captured at its first
// play. The tween dies with the transform.
#include <string>

#include "engine/Component.hpp"
#include "engine/Ease.hpp"
#include "engine/Math.hpp"
#include "engine/Tween.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class TweenAnimation final : public Behaviour {
public:
    static void Describe(TypeBuilder<TweenAnimation>& t);
    std::string id;
    Vector3 endValue = Vector3::one();
    float duration = 0.5f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    // Plays once as soon as it is created.
    bool autoPlay = false;

    void Awake() override;
    // Plays the tween again from its start.
    void DORestart();

private:
    Tween tween_;
};

}  // namespace engine
