#pragma once
// An on/off switch: a click flips `isOn`. Every change of the state raises `onValueChanged` with
// the new state, except through SetIsOnWithoutNotify. Toggles that name the same ToggleGroup are
// tabs: switching one on switches the others off, and a click on the one that is on changes
// nothing unless the group allows every toggle off. Every click of an interactable toggle raises
// `onClick` first, whether or not it changes the state (a tab's click sound plays on every tap).
#include "engine/Button.hpp"
#include "engine/Ref.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class ToggleGroup final : public Behaviour {
public:
    static void Describe(TypeBuilder<ToggleGroup>& t);
    bool allowSwitchOff = false;
};

class Toggle : public Selectable, public PointerClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& t);
    Event<bool> onValueChanged;
    Event<> onClick;
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool isOn_ = true;
};

}  // namespace engine
