#pragma once
// The scene's screen controller: every full screen and popup, the current screen and the
// screen fade. Instance is set by the first controller created; the controller is not kept
// across scene loads.
//
// Placeholder until the screen layer is built: the references the level life cycle uses, the
// current screen, and a fade whose callback runs when the screen would be fully covered
// (0.45 s of game time after the request). The finishing start does nothing yet.
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/LoadingScreen.hpp"
#include "game/UIController/Popup/NoInternetPopup.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/Callback.hpp"

namespace game {

class UIController final : public engine::Behaviour {
public:
    static inline engine::Ref<UIController> Instance;

    engine::Ref<BaseUI> currentUI;
    engine::Ref<MainMenu> mainMenu;
    engine::Ref<SelectLevel> selectLevel;
    engine::Ref<GamePlay> gamePlay;
    engine::Ref<Win> win;
    engine::Ref<ShopUnlockPopup> shopUnlockPopup;
    engine::Ref<LoadingScreen> loadingPopup;
    engine::Ref<NoInternetPopup> noInternetPopup;
    engine::Ref<AlertShowAdsPopup> alertShowAdsPopup;

    static constexpr float fadeDuration = 0.45f;

    void Awake() override;

    void OnStart();
    void StartFadeScreen(Callback callback);

    static void Describe(engine::TypeBuilder<UIController>& t);
};

}  // namespace game
