#pragma once
// The in-level screen. Placeholder until the screen is built: the screen base's opening and
// closing, and the level label, caption and target pictures that level loading and the level
// write. Until the interface layer's text and image components are in, the label and caption
// are held as their texts and the target pictures as their sprites.
#include <string>

#include "engine/Assets.hpp"
#include "game/UIController/BaseUI.hpp"

namespace game {

class GamePlay final : public BaseUI {
public:
    std::string textLevel;
    std::string textLevelCaption;
    engine::AssetPtr<engine::Sprite> targetItem;
    engine::AssetPtr<engine::Sprite> targetItemNoAds;

    void OnOpen() override;
    void OnClose() override;
    // The last step of a solved level hands over here (the happy ending comes with the screen).
    void OnSavePalOpen();

    static void Describe(engine::TypeBuilder<GamePlay>& t);
};

}  // namespace game
