#pragma once
// The main menu. Placeholder until the menu is built: the screen base's opening and closing.
#include "game/UIController/BaseUI.hpp"

namespace game {

class MainMenu final : public BaseUI {
public:
    void OnOpen() override;
    void OnClose() override;
};

}  // namespace game
