#include "game/UIController/Popup/ShopCoinPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void ShopCoinPopup::OnOpen() {
    gameObject()->SetActive(true);
}

void ShopCoinPopup::Describe(engine::TypeBuilder<ShopCoinPopup>& t) {
    t.Method("OnOpen", &ShopCoinPopup::OnOpen);
}

}  // namespace game
