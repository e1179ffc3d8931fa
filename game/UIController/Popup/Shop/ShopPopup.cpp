#include "game/UIController/Popup/Shop/ShopPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void ShopPopup::FirtInit() {
    ++firstInits;
}
void ShopPopup::OnSetUp() {
    ++setUps;
}
void ShopPopup::OnOpen() {
    gameObject()->SetActive(true);
}

void ShopPopup::Describe(engine::TypeBuilder<ShopPopup>& t) {
    t.Method("FirtInit", &ShopPopup::FirtInit);
    t.Method("OnSetUp", &ShopPopup::OnSetUp);
    t.Method("OnOpen", &ShopPopup::OnOpen);
}

}  // namespace game
