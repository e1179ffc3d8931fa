#pragma once
// The start-up loading screen. Placeholder until the popups are built: Run shows the container
// and, 7 s of game time later, requests the start-up interstitial, runs the completion and hides
// the container (the bar and its curve come with the popup).
#include <functional>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LoadingScreen final : public engine::Behaviour {
public:
    static constexpr float duration = 7.0f;
    engine::Ref<engine::SceneObject> container;

    void Run(std::function<void()> onCompleteLoadingScreen);

    static void Describe(engine::TypeBuilder<LoadingScreen>& t);
};

}  // namespace game
