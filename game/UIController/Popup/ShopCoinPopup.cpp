/*
 * Opens and closes the coin shop over other screens and starts the rewarded ad for its free coins.
 * Opening shows the coin counter and hides the menu's native ad; closing decides from the screens
 * still open whether to undo each of these. The player's close button goes through OnClickClose,
 * which can refuse, while OnClose closes unconditionally.
 */
#include "game/UIController/Popup/ShopCoinPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/Services/Bridge.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/PopupCover.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/UIController.hpp"

namespace game {

namespace {

bool Active(const engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

}  // namespace

void ShopCoinPopup::OnOpen() {
    if (engine::CanvasGroup* group = _container.Get()) {
        // Returning here keeps a second call from restarting the fade from transparent.
        if (group->gameObject()->activeInHierarchy()) return;
        group->alpha = 0.0f;
        engine::DOFade(group, 1.0f, fadeDuration);
    }
    gameObject()->SetActive(true);
    PopupCover::ShowCoinCounter();
    PopupCover::SetMenuNativeAdShown(false);
}

void ShopCoinPopup::OnClickClose() {
    UIController* ui = UIController::Instance.Get();
    // The coins are still on their way to the counter, which closing might hide, so the click is
    // ignored until they land.
    if (ui && ui->IsFlyingCoin) return;
    OnClose();
}

void ShopCoinPopup::OnClose() {
    gameObject()->SetActive(false);
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    // These screens run without the counter, so it goes away again; over the main menu alone it
    // stays.
    if (Active(ui->shopPopup.Get()) || PopupCover::SelectLevelOpen() || PopupCover::GamePlayOpen())
        PopupCover::HideCoinCounter();
    // The daily and spin popups also cover the menu, so its ad returns only when neither is open.
    if (!Active(ui->dailyPopup.Get()) && !Active(ui->spinPopup.Get())) PopupCover::SetMenuNativeAdShown(true);
}

void ShopCoinPopup::OnClickFreeAds() {
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    // Only the pack's reference is captured, so the reward does not depend on this popup still
    // existing. If the pack is gone, the 50 coins start from the zero position instead.
    engine::Ref<engine::SceneObject> pack = _coinAdsObj;
    bridge->ShowRewardedAd([pack] {
        UIController* ui = UIController::Instance.Get();
        if (!ui) return;
        const engine::SceneObject* from = pack.Get();
        ui->StartFlyViewCoin(from ? from->transform()->position() : engine::Vector3{}, freeCoins, nullptr);
    });
}

void ShopCoinPopup::Describe(engine::TypeBuilder<ShopCoinPopup>& t) {
    t.Field("_container", &ShopCoinPopup::_container);
    t.Field("_coinAdsObj", &ShopCoinPopup::_coinAdsObj);
    t.Method("OnOpen", &ShopCoinPopup::OnOpen);
    t.Method("OnClickClose", &ShopCoinPopup::OnClickClose);
    t.Method("OnClose", &ShopCoinPopup::OnClose);
    t.Method("OnClickFreeAds", &ShopCoinPopup::OnClickFreeAds);
}

}  // namespace game
