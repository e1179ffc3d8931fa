/*
 * Offers one random locked item in a popup, with a button that gives it for a rewarded ad and a
 * refusal button that appears late. OnOpen draws the item first and stays closed when none is
 * left, then resets the fade and the button's scale before it starts their animations. The drawn
 * item is kept in a field, which the ad callback reads to unlock it.
 */
#include "game/UIController/Popup/ShopUnlockPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/Shop/ShopItem.hpp"
#include "game/UIController/Popup/Shop/ShopItemManager.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void ShopUnlockPopup::OnOpen() {
    ShopItemManager* manager = ShopItemManager::Instance.Get();
    ShopItem* offered = manager ? manager->TryGetRandomItem() : nullptr;
    // Stored even when null, so an offer from an earlier opening does not linger.
    item = offered;
    if (!offered) return;
    gameObject()->SetActive(true);
    if (engine::CanvasGroup* group = _container.Get()) {
        group->alpha = 0.0f;
        engine::DOFade(group, 1.0f, fadeDuration);
    }
    // Scaled to zero on each opening, because the last one left it at full size; the delayed tween
    // below grows it back to 1.
    if (engine::SceneObject* lose = btnLoseIt.Get()) lose->transform()->SetLocalScale({0, 0, 0});
    if (SoundController* sound = SoundController::Instance.Get())
        sound->PlayAudioClip(sound->unlockItemPopup);
    SetUpItem(offered);
    // The delayed call holds only the button's reference, so it can run after the popup is closed
    // or destroyed; a missing button is skipped.
    engine::Ref<engine::SceneObject> lose = btnLoseIt;
    TaskUtil::Delay(loseItDelay, [lose] {
        if (engine::SceneObject* b = lose.Get()) engine::DOScale(b->transform(), 1.0f, loseItGrow);
    });
}

// Filling with null closes the popup, so it never shows without an item. The button is made active
// here but stays invisible until its scale grows.
void ShopUnlockPopup::SetUpItem(ShopItem* offered) {
    if (!offered) {
        OnClose();
        return;
    }
    item = offered;
    if (engine::Image* image = itemImg.Get()) image->sprite = offered->itemSpr();
    if (engine::SceneObject* lose = btnLoseIt.Get()) lose->SetActive(true);
}

void ShopUnlockPopup::OnClickGetItBtn() {
    // Played at the click, before the bridge is looked up, so it is heard even when no ad can be
    // shown.
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->collectFx);
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    bridge->SendEventToFirebase("Item_Reward_Popup");
    engine::Ref<ShopUnlockPopup> self(this);
    bridge->ShowRewardedAd([self] {
        ShopUnlockPopup* popup = self.Get();
        if (!popup) return;
        // UnlockItem saves the item as owned and puts it on; the popup closes afterwards even if
        // the item is gone.
        if (ShopItem* offered = popup->item.Get()) offered->UnlockItem();
        popup->OnClose();
    });
}

void ShopUnlockPopup::OnClose() {
    gameObject()->SetActive(false);
}

void ShopUnlockPopup::Describe(engine::TypeBuilder<ShopUnlockPopup>& t) {
    t.Field("_container", &ShopUnlockPopup::_container);
    t.Field("btnLoseIt", &ShopUnlockPopup::btnLoseIt);
    t.Field("itemImg", &ShopUnlockPopup::itemImg);
    t.Method("OnOpen", &ShopUnlockPopup::OnOpen);
    t.Method("OnClickGetItBtn", &ShopUnlockPopup::OnClickGetItBtn);
    t.Method("OnClose", &ShopUnlockPopup::OnClose);
}

}  // namespace game
