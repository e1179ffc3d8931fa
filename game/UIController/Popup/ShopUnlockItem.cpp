/*
 * Holds one locked shop item on an icon and gives it to the player after a rewarded ad. Both draw
 * methods pass their result to Hold, which sets the item, the picture and the visibility together.
 * A click checks the item's stored state again before spending an ad on it, and the reward goes
 * through ShopItem::UnlockItem, which also puts the item on.
 */
#include "game/UIController/Popup/ShopUnlockItem.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/PopupCover.hpp"
#include "game/UIController/Popup/Shop/ShopItem.hpp"
#include "game/UIController/Popup/Shop/ShopItemManager.hpp"
#include "game/UIController/UIController.hpp"
#include "game/UIController/Win.hpp"

namespace game {

// With null the old picture stays on the image, but the object is hidden, so it is not seen.
void ShopUnlockItem::Hold(ShopItem* item) {
    _currentItem = item;
    if (item) {
        if (engine::Image* icon = _icon.Get()) icon->sprite = item->itemSpr();
    }
    gameObject()->SetActive(item != nullptr);
}

void ShopUnlockItem::TryGetRandomItem() {
    ShopItemManager* manager = ShopItemManager::Instance.Get();
    Hold(manager ? manager->TryGetRandomItem() : nullptr);
}

void ShopUnlockItem::TryGetSpinItem() {
    ShopItemManager* manager = ShopItemManager::Instance.Get();
    Hold(manager ? manager->TryGetRandomSpinItem() : nullptr);
}

void ShopUnlockItem::OnItemClick() {
    ShopItem* item = _currentItem.Get();
    // The draw and the click can be far apart, so ownership is read from storage again here. A
    // spin item is replaced by another spin item; an empty icon draws from the video items.
    if (!item || !item->isNotUnlocked()) {
        // Taken elsewhere meanwhile (the wheel, the daily track, another offer): offer afresh.
        if (item && item->unlockType == ShopItemUnlockType::Spin) {
            TryGetSpinItem();
        } else {
            TryGetRandomItem();
        }
        return;
    }
    UIController* ui = UIController::Instance.Get();
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    if (ui && PopupCover::GamePlayOpen()) {
        bridge->SendEventToFirebase("Item_Reward_GamePlay");
    } else if (ui && PopupCover::IsOpen(ui->win.Get())) {
        bridge->SendEventToFirebase("Item_Reward_Win");
    }
    engine::Ref<ShopUnlockItem> self(this);
    // The item is fixed at the click, so a new draw while the ad runs cannot change what the
    // player receives. Each reference is checked separately: the item is unlocked even if this
    // icon is gone.
    engine::Ref<ShopItem> offered(item);
    bridge->ShowRewardedAd([self, offered] {
        if (ShopItem* won = offered.Get()) won->UnlockItem();
        if (ShopUnlockItem* icon = self.Get()) icon->gameObject()->SetActive(false);
        if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->collectFx);
    });
}

// Gives the held item with no ad and no ownership check, and leaves the icon showing.
void ShopUnlockItem::OnUnlockItem() {
    if (ShopItem* item = _currentItem.Get()) item->UnlockItem();
}

// _currentItem is not registered, since Hold sets it at run time.
void ShopUnlockItem::Describe(engine::TypeBuilder<ShopUnlockItem>& t) {
    t.Field("_icon", &ShopUnlockItem::_icon);
    t.Method("TryGetRandomItem", &ShopUnlockItem::TryGetRandomItem);
    t.Method("TryGetSpinItem", &ShopUnlockItem::TryGetSpinItem);
    t.Method("OnItemClick", &ShopUnlockItem::OnItemClick);
    t.Method("OnUnlockItem", &ShopUnlockItem::OnUnlockItem);
}

}  // namespace game
