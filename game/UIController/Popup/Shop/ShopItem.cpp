/*
 * Stores whether a shop item is owned and paints its cell from that stored value. Unlocking goes
 * down one path: the state is saved as 1, the id becomes the current hat or skin, the manager
 * sends the change event, and the shop repaints its cells. Painting reads Prefs and LocalStorage
 * again instead of trusting fields, so a save shows on screen once CheckItemStatus runs.
 */
#include "game/UIController/Popup/Shop/ShopItem.hpp"

#include "engine/Prefs.hpp"
#include "engine/Registry.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/Shop/ShopItemManager.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

namespace {

// A reference that yields null is skipped, so a cell works without some of its icons.
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void Background(const engine::Ref<engine::Image>& bg, const engine::AssetPtr<engine::Sprite>& sprite) {
    if (engine::Image* image = bg.Get()) image->sprite = sprite;
}

}  // namespace

engine::AssetPtr<engine::Sprite> ShopItem::itemSpr() const {
    const engine::Image* image = itemImg.Get();
    return image ? image->sprite : engine::AssetPtr<engine::Sprite>();
}

// The type is part of the key because ids repeat between the lists: hat 3 is "ShopItem_hat_3" and
// skin 3 is "ShopItem_skin_3". Changing this format would orphan the states already stored on
// players' devices.
std::string ShopItem::StatusKey(int itemId, const std::string& itemType) {
    return "ShopItem_" + itemType + "_" + std::to_string(itemId);
}

int ShopItem::LoadItemStatus(int itemId, const std::string& itemType) {
    return engine::Prefs::GetInt(StatusKey(itemId, itemType), itemId == 0 ? 1 : 0);
}

void ShopItem::SaveItemStatus(int value) {
    engine::Prefs::SetInt(StatusKey(itemID, itemType), value);
    engine::Prefs::Save();
}

// Fixes the identity from which SaveItemStatus and CheckItemStatus build their key. The status
// field is a snapshot taken here; later saves do not touch it, so code that needs the present
// state calls LoadItemStatus.
void ShopItem::SetUpItem(int id, const std::string& type) {
    itemType = type;
    itemID = id;
    status = LoadItemStatus(id, type);
}

// Stores locked even for item 0, which overrides its owned default; ShopPopup::FirtInit therefore
// marks the first cells as owned again afterwards.
void ShopItem::Init() {
    SaveItemStatus(0);
}

void ShopItem::UnlockItem() {
    SaveItemStatus(1);
    SetUsingItem();
}

// The id is stored before the event goes out, so a listener that asks the manager for the look
// gets the new one. The reload comes last because SetUnlock compares each cell with the stored id:
// that moves the "in use" mark from the old cell to this one. Ownership is the caller's business;
// the callers in this class save or check it first.
void ShopItem::SetUsingItem() {
    ShopItemManager* manager = ShopItemManager::Instance.Get();
    if (itemType == Hat) {
        LocalStorage::SetCurrentHatID(itemID);
        if (manager) manager->ChangeHat();
    } else if (itemType == Skin) {
        LocalStorage::SetCurrentSkinID(itemID);
        if (manager) manager->ChangeSkin();
    }
    UIController* ui = UIController::Instance.Get();
    if (ShopPopup* shop = ui ? ui->shopPopup.Get() : nullptr) shop->ReloadAllShopItem();
}

void ShopItem::CheckItemStatus() {
    switch (LoadItemStatus(itemID, itemType)) {
        case 1:
            SetUnlock();
            break;
        case 0:
            SetLock();
            break;
        default:
            break;  // a value the game never writes keeps the cell as it is
    }
}

// The three icons are hidden first, so only the one that matches unlockType is left showing,
// whatever the cell displayed before.
void ShopItem::SetLock() {
    Background(itemBG, spriteLock);
    Show(lockIcon, false);
    Show(bonusIcon, false);
    Show(spinIcon, false);
    switch (unlockType) {
        case ShopItemUnlockType::Video:
            Show(lockIcon, true);
            break;
        case ShopItemUnlockType::Bonus:
            Show(bonusIcon, true);
            break;
        case ShopItemUnlockType::Spin:
            Show(spinIcon, true);
            break;
    }
}

void ShopItem::SetUnlock() {
    Background(itemBG, spriteUnlock);
    Show(lockIcon, false);
    Show(useIcon, false);
    // Both type and id must match, since a hat and a skin can share an id: with hat 2 and skin 0
    // in use, hat cell 2 is marked and skin cell 2 is not. SetChoosing then paints over the plain
    // owned look set above.
    if ((itemType == Hat && itemID == LocalStorage::CurrentHatID()) ||
        (itemType == Skin && itemID == LocalStorage::CurrentSkinID()))
        SetChoosing();
}

void ShopItem::SetChoosing() {
    Background(itemBG, spriteUse);
    Show(lockIcon, false);
    Show(useIcon, true);
}

void ShopItem::OnclickItemInShop() {
    // Read from storage, because the wheel or an offer may have unlocked the item since SetUpItem
    // filled the status field.
    const int stored = LoadItemStatus(itemID, itemType);
    if (stored == 1) {
        SetUsingItem();
    } else if (stored == 0) {
        switch (unlockType) {
            case ShopItemUnlockType::Spin: {
                // The wheel gives a random locked spin item, not necessarily this one.
                UIController* ui = UIController::Instance.Get();
                if (SpinPopup* spin = ui ? ui->spinPopup.Get() : nullptr) spin->OnOpen();
                break;
            }
            case ShopItemUnlockType::Video: {
                // The callback can run long after the click, so it holds a Ref and not a bare
                // pointer; if the cell is gone by then, nothing is saved.
                engine::Ref<ShopItem> self(this);
                if (Bridge* bridge = Bridge::Instance()) {
                    bridge->ShowRewardedAd([self] {
                        if (ShopItem* item = self.Get()) {
                            item->SaveItemStatus(1);
                            item->SetUsingItem();
                        }
                    });
                }
                break;
            }
            // A click does not unlock a bonus item; it only plays the sound below.
            case ShopItemUnlockType::Bonus:
                break;
        }
    }
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->selectItem);
}

void ShopItem::Describe(engine::TypeBuilder<ShopItem>& t) {
    t.Field("itemID", &ShopItem::itemID);
    t.Field("itemType", &ShopItem::itemType);
    t.Field("status", &ShopItem::status);
    t.Field("unlockType", &ShopItem::unlockType);
    t.Field("itemBG", &ShopItem::itemBG);
    t.Field("itemImg", &ShopItem::itemImg);
    t.Field("lockIcon", &ShopItem::lockIcon);
    t.Field("bonusIcon", &ShopItem::bonusIcon);
    t.Field("spinIcon", &ShopItem::spinIcon);
    t.Field("useIcon", &ShopItem::useIcon);
    t.Field("spriteLock", &ShopItem::spriteLock);
    t.Field("spriteUnlock", &ShopItem::spriteUnlock);
    t.Field("spriteUse", &ShopItem::spriteUse);
    t.Method("OnclickItemInShop", &ShopItem::OnclickItemInShop);
    t.Method("UnlockItem", &ShopItem::UnlockItem);
    t.Method("SetUsingItem", &ShopItem::SetUsingItem);
}

}  // namespace game
