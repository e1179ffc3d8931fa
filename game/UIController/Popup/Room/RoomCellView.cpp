/*
 * Turns the popup's record of an item into a cell's look and a click into the matching action.
 * Both test placed before owned and owned before locked, so the unlock type matters just for items
 * not yet owned. Buying, placing after an ad and choosing an owned item all end in the popup's
 * ChangeItemOfRoom. The cell holds no ownership state of its own and asks the popup each time.
 */
#include "game/UIController/Popup/Room/RoomCellView.hpp"

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/Room/Room.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/Popup/ShopCoinPopup.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/BaseButton.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void PlaySelectItem() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->selectItem);
}

}  // namespace

void RoomCellView::Awake() {
    // The button sits on the cell's own object. The token is kept so that OnDestroy can remove
    // this listener.
    btn = GetComponent<BaseButton>();
    if (BaseButton* b = btn.Get()) clickToken_ = b->onClick.AddListener(this, [this] { OnCellClick(); });
}

void RoomCellView::OnDestroy() {
    // A token of 0 means nothing was registered. Removing the listener keeps the button from
    // calling a cell that is gone.
    if (BaseButton* b = btn.Get(); b && clickToken_) b->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
}

// Hides all markers first, so a cell that changes state keeps none of the old ones.
void RoomCellView::UpdateUI() {
    Show(lockObj, false);
    Show(currentObj, false);
    Show(videoObj, false);
    Show(coinObj, false);
    Show(bonusObj, false);
    const RoomPopup* popup = Room::Popup();
    engine::Image* picture = image.Get();
    if (popup && popup->IsPlaced(CellID)) {
        Show(currentObj, true);
        if (picture) picture->sprite = currentSprite;
    } else if (popup && popup->IsOwned(CellID)) {
        // An owned item that is not placed shows no marker, just its own picture.
        if (picture) picture->sprite = unlockSprite;
    } else {
        // Reached without a popup too. A default item gets no lock here, but the marker of its
        // unlock type is still shown.
        Show(lockObj, !IsDefault);
        if (picture) picture->sprite = lockSprite;
        switch (UnlockType) {
            case RoomUnlockType::Coin:
                Show(coinObj, true);
                break;
            case RoomUnlockType::Video:
                Show(videoObj, true);
                break;
            case RoomUnlockType::Bonus:
                Show(bonusObj, true);
                break;
        }
    }
}

void RoomCellView::OnCellClick() {
    RoomPopup* popup = Room::Popup();
    // A placed item ignores the click altogether, without a sound or an event.
    if (!popup || popup->IsPlaced(CellID)) return;
    // Owned items are placed free of charge and leave before the unlock branch, so no purchase
    // event is sent.
    if (popup->IsOwned(CellID)) {
        popup->ChangeItemOfRoom(this, true);
        PlaySelectItem();
        return;
    }
    UIController* ui = UIController::Instance.Get();
    switch (UnlockType) {
        case RoomUnlockType::Coin:
            // Having exactly the price is enough. With less, the coin shop opens if the controller
            // has one.
            if (LocalStorage::Coin() >= RoomPopup::coinPrice) {
                // Checked before paying: coins are never spent on an item that cannot be placed.
                const Room* room = popup->CurrentRoom();
                if (!room || room->ID != RoomID || !room->HasItem(CellID)) {
                    engine::Log::Warning("Room cell " + std::to_string(CellID) +
                                         ": not an item of the shown room; nothing bought");
                } else if (ui) {
                    // Paying needs the controller; without it the item is not placed either.
                    ui->OnCoinChanged(-RoomPopup::coinPrice, true);
                    popup->ChangeItemOfRoom(this, true);
                }
            } else if (ShopCoinPopup* shop = ui ? ui->shopCoinPopup.Get() : nullptr) {
                shop->OnOpen();
            }
            break;
        case RoomUnlockType::Video:
            if (Bridge* bridge = Bridge::Instance()) {
                engine::Ref<RoomCellView> self(this);
                // The callback runs later, so the cell and the popup are looked up again and the
                // item is placed only if both still exist.
                bridge->ShowRewardedAd([self] {
                    RoomCellView* cell = self.Get();
                    RoomPopup* p = Room::Popup();
                    if (cell && p) p->ChangeItemOfRoom(cell, true);
                });
            }
            break;
        case RoomUnlockType::Bonus:
            // Nothing is unlocked, yet the event and the sound below still follow.
            break;
    }
    // Sent for every locked item, bought or not; only for an item of the shown room.
    const Room* room = popup->CurrentRoom();
    // HasItem guards the group lookup, which would report Window for an unknown id. A Sofa item
    // sends Room_Buy_Sofa. For a video item this happens without waiting for the ad's callback.
    if (room && room->HasItem(CellID)) {
        if (Bridge* bridge = Bridge::Instance())
            bridge->SendEventToFirebase("Room_Buy_" + RoomGroupName(room->GetRoomGroup(CellID)));
    }
    PlaySelectItem();
}

// The button is not registered, because Awake finds it on the object.
void RoomCellView::Describe(engine::TypeBuilder<RoomCellView>& t) {
    t.Field("CellID", &RoomCellView::CellID);
    t.Field("RoomID", &RoomCellView::RoomID);
    t.Field("IsDefault", &RoomCellView::IsDefault);
    t.Field("UnlockType", &RoomCellView::UnlockType);
    t.Field("image", &RoomCellView::image);
    t.Field("lockSprite", &RoomCellView::lockSprite);
    t.Field("unlockSprite", &RoomCellView::unlockSprite);
    t.Field("currentSprite", &RoomCellView::currentSprite);
    t.Field("lockObj", &RoomCellView::lockObj);
    t.Field("currentObj", &RoomCellView::currentObj);
    t.Field("videoObj", &RoomCellView::videoObj);
    t.Field("coinObj", &RoomCellView::coinObj);
    t.Field("bonusObj", &RoomCellView::bonusObj);
    t.Method("UpdateUI", &RoomCellView::UpdateUI);
    t.Method("OnCellClick", &RoomCellView::OnCellClick);
}

}  // namespace game
