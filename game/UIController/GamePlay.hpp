#pragma once
// The in-level screen. Placeholder until the screen is built: the screen base's opening and
// closing, and the level label, caption and target pictures that level loading and the level
// write.
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "game/UIController/BaseUI.hpp"

namespace game {

class GamePlay final : public BaseUI {
public:
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Text> textLevelCaption;
    engine::Ref<engine::Image> targetItem;
    engine::Ref<engine::Image> targetItemNoAds;

    void OnOpen() override;
    void OnClose() override;
    // The last step of a solved level hands over here (the happy ending comes with the screen).
    void OnSavePalOpen();

    static void Describe(engine::TypeBuilder<GamePlay>& t);
};

}  // namespace game
