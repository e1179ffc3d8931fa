#pragma once
// An on/off switch without a group: a click flips `isOn`. Every change of the state raises
// `onValueChanged` with the new state, except through SetIsOnWithoutNotify.
#include "engine/Button.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class Toggle : public Selectable, public PointerClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& t);
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool isOn_ = true;
};

}  // namespace engine
