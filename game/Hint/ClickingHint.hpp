#pragma once
// A hint step whose hand taps in place, where the level's content put it, until hidden.
#include "game/Hint/Hint.hpp"

namespace game {

class ClickingHint final : public Hint {
public:
    void ShowHint() override;
    void HideHint() override;

    static void Describe(engine::TypeBuilder<ClickingHint>& t);

private:
    engine::Routine AnimateHand();
};

}  // namespace game
