/*
 * Mirrors a toggle's state onto two groups of objects. IsOn sets only the toggle; the objects
 * follow when its value-changed event reaches OnToggleChange.
 */
#include "game/UIController/UIToggle.hpp"

#include "engine/Registry.hpp"

namespace game {

void UIToggle::OnToggleChange() {
    engine::Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    // The state is read from the toggle and not passed in, so one call brings both groups in line
    // with it.
    const bool on = toggle->isOn();
    for (const engine::Ref<engine::SceneObject>& o : _objsOn)
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(on);
    for (const engine::Ref<engine::SceneObject>& o : _objsOff)
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(!on);
}

void UIToggle::IsOn(bool on) {
    if (engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(on);
}

void UIToggle::Describe(engine::TypeBuilder<UIToggle>& t) {
    t.Field("_toggle", &UIToggle::_toggle);
    t.Field("_objsOn", &UIToggle::_objsOn);
    t.Field("_objsOff", &UIToggle::_objsOff);
    t.Method("OnToggleChange", &UIToggle::OnToggleChange);
    t.Method("IsOn", &UIToggle::IsOn);
}

}  // namespace game
