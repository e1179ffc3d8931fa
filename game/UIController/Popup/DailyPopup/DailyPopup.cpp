/*
 * Opens and closes the daily-reward popup and keeps the claim badge in step with the rewards.
 * CheckReward is the shared path: it has the controller work out the available day, then asks it
 * whether an item can be claimed and sets the badge.
 */
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/UIController/Popup/DailyPopup/DailyRewardController.hpp"
#include "game/UIController/Popup/PopupCover.hpp"
#include "game/UIController/Popup/ShopUnlockItem.hpp"

namespace game {

void DailyPopup::OnOpen() {
    if (engine::CanvasGroup* group = _container.Get()) {
        group->alpha = 0.0f;
        engine::DOFade(group, 1.0f, fadeDuration);
    }
    gameObject()->SetActive(true);
    PopupCover::ShowCoinCounter();
    CheckReward();
    if (ShopUnlockItem* offer = _unlockRandomItem.Get()) offer->TryGetRandomItem();
    // Paired with the call in OnClose that shows the menu's native ad again.
    PopupCover::SetMenuNativeAdShown(false);
}

void DailyPopup::OnClose() {
    // Checked again on the way out, so the badge reflects a claim made while the popup was open.
    CheckReward();
    PopupCover::SetMenuNativeAdShown(true);
    gameObject()->SetActive(false);
}

void DailyPopup::CheckReward() {
    // The controller goes first because the badge depends on the item states it refreshes.
    if (game::DailyRewardController* controller = DailyRewardController.Get()) controller->CheckReward(false);
    ShowHideNotification();
}

void DailyPopup::ShowHideNotification() {
    game::DailyRewardController* controller = DailyRewardController.Get();
    // Without a controller nothing counts as claimable and the badge is hidden.
    const bool claimable = controller && controller->ShowHideNotification();
    engine::Log::Info(std::string("Check reward notification ") + (claimable ? "True" : "False"));
    if (engine::SceneObject* badge = _btnNotification.Get()) badge->SetActive(claimable);
}

void DailyPopup::Describe(engine::TypeBuilder<DailyPopup>& t) {
    t.Field("_container", &DailyPopup::_container);
    t.Field("DailyRewardController", &DailyPopup::DailyRewardController);
    t.Field("_btnNotification", &DailyPopup::_btnNotification);
    t.Field("_unlockRandomItem", &DailyPopup::_unlockRandomItem);
    t.Method("OnOpen", &DailyPopup::OnOpen);
    t.Method("OnClose", &DailyPopup::OnClose);
    t.Method("CheckReward", &DailyPopup::CheckReward);
}

}  // namespace game
