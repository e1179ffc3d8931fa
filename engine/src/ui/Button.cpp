#include "engine/Button.hpp"

#include "engine/CanvasGroup.hpp"
#include "engine/Scene.hpp"
#include "engine/Toggle.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != 0) return;
    Press();
}

void Button::Press() {
    // A subclass may deliver the click later; by then the button may have gone.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    if (value && group) {
        // The others of the group go off first, so handlers see one tab on.
        if (Scene* s = scene()) {
            for (Toggle* other : s->FindObjectsOfType<Toggle>(true))
                if (other != this && other->group == group && other->isOn_) other->SetIsOn(false);
        }
    }
    onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    // A click handler may have switched the toggle off or away.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
