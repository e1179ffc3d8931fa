#pragma once
// A clickable UI element. A click needs a press and a release on the same button (see
// EventSystem.hpp); it arrives through the virtual OnPointerClick, so a subclass can animate
// first and then call Button::OnPointerClick, which raises `onClick` when the button is still
// active, enabled and interactable.
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/EventSystem.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// Shared by buttons and toggles: `interactable`, also switched off by canvas groups above.
class Selectable : public Behaviour {
public:
    static void Describe(TypeBuilder<Selectable>& t);
    bool interactable = true;
    bool IsInteractable() const;

protected:
    Selectable() = default;
};

class Button : public Selectable, public PointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& t);
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void Press();
};

}  // namespace engine
