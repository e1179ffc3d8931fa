#pragma once
// The screens' animated button: a press plays the button sound and a short swell-and-back of
// the scale, and only when that has finished does the ordinary click (`onClick`) follow.
// Presses that arrive while the animation runs are dropped. The animation runs on unscaled
// time, so buttons work while the game's time scale is 0 (a paused game).
#include "engine/Button.hpp"
#include "game/Utils/Callback.hpp"

namespace game {

class BaseButton : public engine::Button {
public:
    float percentScale = 105.0f;  // the swell, as a percentage of the normal scale
    bool isAnimRun = false;
    bool isSound = true;

    // Animates, then runs the base button's click for `eventData`.
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    // Plays the press (sound, 0.05 s out, 0.05 s back) and then runs `callback` when set.
    void ButtonClick(Callback callback);

    static void Describe(engine::TypeBuilder<BaseButton>& t);
};

}  // namespace game
