#include "game/UIController/Popup/AlertShowAdsPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void AlertShowAdsPopup::OnOpen() {
    IsOpen = true;
    gameObject()->SetActive(true);
}

void AlertShowAdsPopup::Describe(engine::TypeBuilder<AlertShowAdsPopup>& t) {
    t.Method("OnOpen", &AlertShowAdsPopup::OnOpen);
}

}  // namespace game
