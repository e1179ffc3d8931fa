#include "game/UIController/Win.hpp"

namespace game {

void Win::OnOpen() {
    BaseUI::OnOpen();
}
void Win::OnClose() {
    BaseUI::OnClose();
}

}  // namespace game
