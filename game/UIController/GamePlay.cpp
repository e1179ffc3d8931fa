#include "game/UIController/GamePlay.hpp"

#include "engine/Registry.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void GamePlay::OnOpen() {
    BaseUI::OnOpen();
}
void GamePlay::OnClose() {
    BaseUI::OnClose();
}
// Placeholder until the in-level screen is built: the least the final step needs, the happy
// ending of the live level 0.5 s after the hand-over.
void GamePlay::OnSavePalOpen() {
    GameController* gc = GameController::Instance.Get();
    engine::Ref<Level> level = gc ? gc->currentLevel : engine::Ref<Level>();
    TaskUtil::Delay(0.5f, [level] {
        if (Level* l = level.Get()) l->ShowHappyEnding();
    });
}

void GamePlay::Describe(engine::TypeBuilder<GamePlay>& t) {
    t.Field("textLevel", &GamePlay::textLevel);
    t.Field("textLevelCaption", &GamePlay::textLevelCaption);
    t.Field("targetItem", &GamePlay::targetItem);
    t.Field("targetItemNoAds", &GamePlay::targetItemNoAds);
    t.Method("OnSavePalOpen", &GamePlay::OnSavePalOpen);
}

}  // namespace game
