/*
 * Turns the hand on at the end of the frame in which the step is shown and loops its tap there.
 */
#include "game/Hint/ClickingHint.hpp"

#include "engine/Registry.hpp"

namespace game {

void ClickingHint::ShowHint() {
    Hint::ShowHint();
    StartCoroutine(AnimateHand());
}

engine::Routine ClickingHint::AnimateHand() {
    co_await engine::WaitForEndOfFrame{};
    if (Hand* hand = handTutorial.Get()) {
        hand->gameObject()->SetActive(true);
        hand->PlayAnimStart(true);
    }
}

void ClickingHint::HideHint() {
    SetHandActive(false);
    // Stops an AnimateHand still waiting for the frame's end, which would switch the hand on
    // again.
    StopAllCoroutines();
    Hint::HideHint();
}

void ClickingHint::Describe(engine::TypeBuilder<ClickingHint>& /*t*/) {}

}  // namespace game
