#pragma once
// The base of the full screens (main menu, level grid, in-level screen, win screen). Opening
// makes the screen the current one, shows its container and, once the player has progressed
// past level 2, requests an interstitial; closing hides the container and leaves the current
// screen as it was.
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BaseUI : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> container;

    virtual void OnOpen();
    virtual void OnClose();

    static void Describe(engine::TypeBuilder<BaseUI>& t);
};

}  // namespace game
