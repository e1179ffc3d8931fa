/*
 * Opens and closes a full screen: the open path records it with the UI controller, shows its
 * container and may ask the bridge for an interstitial.
 */
#include "game/UIController/BaseUI.hpp"

#include "engine/Registry.hpp"
#include "game/Services/Bridge.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

// A missing controller, container or bridge skips just its own step.
void BaseUI::OnOpen() {
    if (UIController* ui = UIController::Instance.Get()) ui->currentUI = this;
    if (container) container->SetActive(true);
    if (LocalStorage::CurrentLevelID() >= 3) {
        if (Bridge* bridge = Bridge::Instance()) bridge->ShowInterstitialAd(false);
    }
}

void BaseUI::OnClose() {
    if (container) container->SetActive(false);
}

void BaseUI::Describe(engine::TypeBuilder<BaseUI>& t) {
    t.Field("container", &BaseUI::container);
    t.Method("OnOpen", &BaseUI::OnOpen);
    t.Method("OnClose", &BaseUI::OnClose);
}

}  // namespace game
