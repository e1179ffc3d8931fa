#include "game/UIController/GamePlay.hpp"

#include "engine/Registry.hpp"

namespace game {

void GamePlay::OnOpen() {
    BaseUI::OnOpen();
}
void GamePlay::OnClose() {
    BaseUI::OnClose();
}
void GamePlay::OnSavePalOpen() {}

void GamePlay::Describe(engine::TypeBuilder<GamePlay>& t) {
    t.Field("textLevel", &GamePlay::textLevel);
    t.Field("textLevelCaption", &GamePlay::textLevelCaption);
    t.Field("targetItem", &GamePlay::targetItem);
    t.Field("targetItemNoAds", &GamePlay::targetItemNoAds);
    t.Method("OnSavePalOpen", &GamePlay::OnSavePalOpen);
}

}  // namespace game
