/*
 * Passes opening and closing straight to the screen base and registers the native ad field.
 */
#include "game/UIController/MainMenu.hpp"

#include "engine/Registry.hpp"

namespace game {

void MainMenu::OnOpen() {
    BaseUI::OnOpen();
}
void MainMenu::OnClose() {
    BaseUI::OnClose();
}

void MainMenu::Describe(engine::TypeBuilder<MainMenu>& t) {
    t.Field("nativeAd", &MainMenu::nativeAd);
}

}  // namespace game
