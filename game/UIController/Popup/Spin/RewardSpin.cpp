/*
 * Pays out a wheel piece's reward and, for a Skin piece, keeps its offer in step with what was
 * granted. Rewarded branches on the type, then either leaves the completion to the coin flight or
 * schedules it itself. The claimed flag links the two halves: Rewarded sets it, and the next
 * Refresh draws a new item only when it is set. A caller that wants a new offer therefore calls
 * Refresh after Rewarded.
 */
#include "game/UIController/Popup/Spin/RewardSpin.hpp"

#include <fmt/format.h>

#include "engine/Clock.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "game/Services/Bridge.hpp"
#include "game/UIController/Popup/Shop/ShopItem.hpp"
#include "game/UIController/Popup/ShopUnlockItem.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

const char* RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Coin:
            return "Coin";
        case RewardType::Hint:
            return "Hint";
        case RewardType::Skip:
            return "Skip";
        case RewardType::Skin:
            return "Skin";
        case RewardType::NoAds1Day:
            return "NoAds1Day";
    }
    // Reached only by a value outside the enum, such as a number cast to it.
    return "Unknown";
}

// Does not call Prepare, so an unassigned picture gives an empty sprite until Start, Refresh or
// Rewarded has run.
engine::AssetPtr<engine::Sprite> RewardSpin::spriteReward() const {
    const engine::Image* image = imageReward.Get();
    return image ? image->sprite : engine::AssetPtr<engine::Sprite>();
}

void RewardSpin::Start() {
    Prepare();
}

void RewardSpin::Prepare() {
    if (started_) return;
    started_ = true;
    // An assigned picture wins; otherwise the Image on the same object is used.
    if (!imageReward) imageReward = GetComponent<engine::Image>();
    if (rewardType != RewardType::Skin) unlockItem = nullptr;
}

void RewardSpin::Refresh() {
    Prepare();
    ShopUnlockItem* icon = unlockItem.Get();
    // claimed starts true, so the first Refresh draws an item. After that the offer is kept across
    // repeated calls until it is granted.
    if (!icon || !claimed) return;
    icon->TryGetSpinItem();
    claimed = false;
}

void RewardSpin::Rewarded(Callback callback) {
    Prepare();
    engine::Log::Info(fmt::format("Spin wheel reward : {} x{}", RewardTypeName(rewardType), amount));
    UIController* ui = UIController::Instance.Get();
    bool waitForCoins = false;
    switch (rewardType) {
        case RewardType::Coin: {
            // Leaves waitForCoins false, so the completion still comes through the delay below.
            if (!ui) break;
            SpinPopup* popup = ui->spinPopup.Get();
            // The coins fly from the result panel's picture, or from the zero vector if there is
            // none.
            const engine::Image* from = popup ? popup->resultItemImage.Get() : nullptr;
            ui->StartFlyViewCoin(from ? from->transform()->position() : engine::Vector3{}, amount, callback);
            waitForCoins = true;
            break;
        }
        case RewardType::Hint:
            if (ui) ui->OnHintChanged(amount);
            break;
        case RewardType::Skip:
            if (ui) ui->OnSkipChanged(amount);
            break;
        case RewardType::Skin: {
            ShopUnlockItem* icon = unlockItem.Get();
            ShopItem* item = icon ? icon->_currentItem.Get() : nullptr;
            if (item) {
                item->UnlockItem();
            } else {
                engine::Log::Error("Spin wheel reward : the Skin piece holds no shop item; nothing is given");
            }
            break;
        }
        case RewardType::NoAds1Day:
            // The date and the flag are stored even when there is no bridge to tell.
            LocalStorage::SetLastNoAdsDate(engine::Clock::Current().Now());
            LocalStorage::SetRemoveAds1Day(true);
            if (Bridge* bridge = Bridge::Instance()) {
                bridge->SetNoAds();
                bridge->SendEventToFirebase("NoAds1Day");
            }
            break;
    }
    // Exactly one route gets the callback; passing it to both would complete a coin reward twice.
    if (!waitForCoins) TaskUtil::Delay(grantWait, callback);
    claimed = true;
}

void RewardSpin::Describe(engine::TypeBuilder<RewardSpin>& t) {
    t.Field("rewardType", &RewardSpin::rewardType);
    t.Field("amount", &RewardSpin::amount);
    t.Field("imageReward", &RewardSpin::imageReward);
    t.Field("unlockItem", &RewardSpin::unlockItem);
    t.Field("claimed", &RewardSpin::claimed);
}

}  // namespace game
