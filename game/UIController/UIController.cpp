#include "game/UIController/UIController.hpp"

#include "engine/Registry.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void UIController::Awake() {
    if (!Instance) Instance = this;
}

void UIController::OnStart() {}

void UIController::StartFadeScreen(Callback callback) {
    TaskUtil::Delay(fadeDuration, std::move(callback));
}

void UIController::Describe(engine::TypeBuilder<UIController>& t) {
    t.Field("currentUI", &UIController::currentUI);
    t.Field("mainMenu", &UIController::mainMenu);
    t.Field("selectLevel", &UIController::selectLevel);
    t.Field("gamePlay", &UIController::gamePlay);
    t.Field("win", &UIController::win);
    t.Field("shopUnlockPopup", &UIController::shopUnlockPopup);
    t.Field("loadingPopup", &UIController::loadingPopup);
    t.Field("noInternetPopup", &UIController::noInternetPopup);
    t.Field("alertShowAdsPopup", &UIController::alertShowAdsPopup);
}

}  // namespace game
