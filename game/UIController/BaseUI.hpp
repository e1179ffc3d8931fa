#pragma once
// The base of the full screens (main menu, level grid, in-level screen, win screen).
//
// Placeholder until the screens are built: opening makes the screen current and shows its
// container; closing hides the container. The interstitial request on opening comes with the
// screen layer.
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
