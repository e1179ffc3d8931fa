#pragma once
// Switches two groups of objects with a toggle: `_objsOn` show while it is on, `_objsOff` while
// it is off. OnToggleChange is the toggle's value-changed handler, wired in the scene.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Toggle.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class UIToggle final : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> _toggle;
    std::vector<engine::Ref<engine::SceneObject>> _objsOn;
    std::vector<engine::Ref<engine::SceneObject>> _objsOff;

    engine::Toggle* Toggle() const { return _toggle.Get(); }

    void OnToggleChange();
    // Sets the toggle, which raises its value-changed event when the state changes.
    void IsOn(bool on);

    static void Describe(engine::TypeBuilder<UIToggle>& t);
};

}  // namespace game
