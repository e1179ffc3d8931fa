#pragma once
// The main menu. Placeholder until the menu is built: the screen base's opening and closing, and
// the native advertisement that the popups covering the menu hide while they are open.
#include "engine/Ref.hpp"
#include "game/UIController/BaseUI.hpp"
#include "sdk/NativeAds.hpp"

namespace game {

class MainMenu final : public BaseUI {
public:
    engine::Ref<sdk::NativeAdHolder> nativeAd;

    void OnOpen() override;
    void OnClose() override;

    static void Describe(engine::TypeBuilder<MainMenu>& t);
};

}  // namespace game
