/*
 * Draws one day of the daily reward track and pays its reward on a claim. UpdateUI copies the
 * claimable day and the last claimed day from the controller and sets the button and looks from
 * them. CanClaim, and so both claim methods, tests the same copies, so a refresh has to come
 * before a claim. The controller stores the claim, and the item pays only after that succeeds.
 */
#include "game/UIController/Popup/DailyPopup/DailyRewardItem.hpp"

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyRewardController.hpp"
#include "game/UIController/Popup/Shop/ShopItem.hpp"
#include "game/UIController/Popup/Shop/ShopItemManager.hpp"
#include "game/UIController/UIController.hpp"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

}  // namespace

// Walks from UIController through DailyPopup on each call and gives null as soon as one link is
// missing, so callers have to test the result.
DailyRewardController* DailyRewardItem::Controller() {
    UIController* ui = UIController::Instance.Get();
    DailyPopup* popup = ui ? ui->dailyPopup.Get() : nullptr;
    return popup ? popup->DailyRewardController.Get() : nullptr;
}

void DailyRewardItem::UpdateUI() {
    if (const DailyRewardController* controller = Controller()) {
        _availableReward = controller->availableReward;
        _lastReward = controller->lastReward;
    }
    // Everything is switched off first, so the branches below only turn on what applies. With
    // available day 3 and last claimed day 2, day 3 gets an active button, day 4 the unavailable
    // look, and day 2 keeps all three looks off. Once day 3 is the last claimed too, it shows the
    // tick and its button stays off.
    Show(_availableClaimObj, false);
    Show(_tickClaimedObj, false);
    Show(_unavailableClaimObj, false);
    if (engine::Button* button = _button.Get()) button->interactable = false;
    if (day == _availableReward) {
        Show(_availableClaimObj, true);
        if (day != _lastReward) {
            if (engine::Button* button = _button.Get()) button->interactable = true;
        } else {
            Show(_tickClaimedObj, true);
        }
    } else if (day > _availableReward) {
        Show(_unavailableClaimObj, true);
    }
    // A held item skips this block, so the draw is not repeated. If no manager or item is found,
    // the reward object is hidden and the next refresh tries again.
    if (_rewardSkin && !_shopItem) {
        ShopItemManager* manager = ShopItemManager::Instance.Get();
        _shopItem = manager ? manager->TryGetRandomItem() : nullptr;
        if (ShopItem* item = _shopItem.Get()) {
            if (engine::Image* image = _skinImage.Get()) image->sprite = item->itemSpr();
        }
        Show(_rewardSkinObj, static_cast<bool>(_shopItem));
    }
}

void DailyRewardItem::ClaimPrize() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->collectFx);
    DailyRewardController* controller = Controller();
    if (!controller) {
        engine::Log::Error("DailyRewardItem: no daily-reward controller; nothing is claimed");
        return;
    }
    // Only the day that may be claimed now pays, and only once its claim is stored.
    if (!CanClaim()) {
        engine::Log::Error("Error! The player is trying to claim the same reward twice.");
        return;
    }
    if (!controller->ClaimPrize()) return;
    UIController* ui = UIController::Instance.Get();
    if (ui) {
        if (_coinAmount != 0) ui->OnCoinChanged(_coinAmount, true);
        if (_hintAmount != 0) ui->OnHintChanged(_hintAmount);
        if (_skipAmount != 0) ui->OnSkipChanged(_skipAmount);
    }
    if (_rewardSkin) {
        // The item unlocked is the one UpdateUI drew and put in the picture.
        if (ShopItem* item = _shopItem.Get()) item->UnlockItem();
    }
}

void DailyRewardItem::ClaimPrizeWhenClose() {
    // Tested here first so that closing with nothing to claim plays no sound and logs no error.
    if (CanClaim()) ClaimPrize();
}

void DailyRewardItem::Describe(engine::TypeBuilder<DailyRewardItem>& t) {
    t.Field("day", &DailyRewardItem::day);
    t.Field("_hintAmount", &DailyRewardItem::_hintAmount);
    t.Field("_skipAmount", &DailyRewardItem::_skipAmount);
    t.Field("_coinAmount", &DailyRewardItem::_coinAmount);
    t.Field("_rewardSkin", &DailyRewardItem::_rewardSkin);
    t.Field("_button", &DailyRewardItem::_button);
    t.Field("_availableClaimObj", &DailyRewardItem::_availableClaimObj);
    t.Field("_tickClaimedObj", &DailyRewardItem::_tickClaimedObj);
    t.Field("_unavailableClaimObj", &DailyRewardItem::_unavailableClaimObj);
    t.Field("_rewardSkinObj", &DailyRewardItem::_rewardSkinObj);
    t.Field("_skinImage", &DailyRewardItem::_skinImage);
    t.Method("ClaimPrize", &DailyRewardItem::ClaimPrize);
    t.Method("ClaimPrizeWhenClose", &DailyRewardItem::ClaimPrizeWhenClose);
}

}  // namespace game
