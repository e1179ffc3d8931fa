#include "game/UIController/Popup/ShopUnlockItem.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void ShopUnlockItem::TryGetRandomItem() {
    ++draws;
}

void ShopUnlockItem::Describe(engine::TypeBuilder<ShopUnlockItem>& t) {
    t.Method("TryGetRandomItem", &ShopUnlockItem::TryGetRandomItem);
}

}  // namespace game
