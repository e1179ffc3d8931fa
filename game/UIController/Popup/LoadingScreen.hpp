#pragma once
// The start-up loading bar: it fills over 7 s along its authored curve, then requests the
// start-up interstitial, hands over to whoever ran it and hides. Runs once per launch.
#include <functional>

#include "engine/AnimationCurve.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LoadingScreen final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::Image> slider;
    engine::AnimationCurve animationCurve;
    static constexpr float duration = 7.0f;

    void Start() override;
    void Run(std::function<void()> onCompleteLoadingScreen);

    static void Describe(engine::TypeBuilder<LoadingScreen>& t);
};

}  // namespace game
