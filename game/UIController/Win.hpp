#pragma once
// The win screen. Placeholder until the screen is built: the screen base's opening and closing.
#include "game/UIController/BaseUI.hpp"

namespace game {

class Win final : public BaseUI {
public:
    void OnOpen() override;
    void OnClose() override;
};

}  // namespace game
