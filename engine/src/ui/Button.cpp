#include "engine/Button.hpp"

#include "engine/CanvasGroup.hpp"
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
    onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
