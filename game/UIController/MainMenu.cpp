#include "game/UIController/MainMenu.hpp"

namespace game {

void MainMenu::OnOpen() {
    BaseUI::OnOpen();
}
void MainMenu::OnClose() {
    BaseUI::OnClose();
}

}  // namespace game
