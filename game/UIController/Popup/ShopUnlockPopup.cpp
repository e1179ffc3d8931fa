#include "game/UIController/Popup/ShopUnlockPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void ShopUnlockPopup::OnOpen() {
    gameObject()->SetActive(true);
}

void ShopUnlockPopup::Describe(engine::TypeBuilder<ShopUnlockPopup>& t) {
    t.Method("OnOpen", &ShopUnlockPopup::OnOpen);
}

}  // namespace game
