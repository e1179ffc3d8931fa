/*
 * Answers questions about the catalogue by scanning the shop's cells and their stored states on
 * each call, with no cached result to refresh. Draws filter the locked cells by unlock type and
 * pick one; look-ups go from the stored current id to a cell, then to a skeleton name. The one
 * thing remembered between calls is which bad ids were already logged. The scans need ShopPopup to
 * have filled allItems; until then the draws give null and the availability checks give false.
 */
#include "game/UIController/Popup/Shop/ShopItemManager.hpp"

#include <fmt/format.h>

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "game/GameController/GameController.hpp"
#include "game/UIController/Popup/Shop/ShopItem.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

namespace {

// Gives the same text the cells use as their type, so log messages match the storage keys. A value
// other than Hat reads as skin.
const char* TypeText(ShopDataType type) {
    return type == ShopDataType::Hat ? ShopItem::Hat : ShopItem::Skin;
}

}  // namespace

void ShopItemManager::Awake() {
    Instance = this;
}

// Ownership is read from storage for each cell, so an item unlocked a moment ago is already left
// out. The pointers belong to the scene; use them at once and do not keep them.
std::vector<ShopItem*> ShopItemManager::Locked(ShopItemUnlockType type) {
    std::vector<ShopItem*> out;
    ShopPopup* popup = shop.Get();
    if (!popup) return out;
    for (const engine::Ref<ShopItem>& ref : popup->allItems) {
        ShopItem* item = ref.Get();
        if (item && item->unlockType == type && item->isNotUnlocked()) out.push_back(item);
    }
    return out;
}

ShopItem* ShopItemManager::Draw(ShopItemUnlockType type) {
    const std::vector<ShopItem*> items = Locked(type);
    if (items.empty()) return nullptr;
    // The result is used directly as an index, so the upper bound has to be exclusive: three
    // locked items call Range(0, 3) and may get 0, 1 or 2. The empty case has to be handled before
    // this line.
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

ShopItem* ShopItemManager::TryGetRandomItem() {
    return Draw(ShopItemUnlockType::Video);
}
ShopItem* ShopItemManager::TryGetRandomSpinItem() {
    return Draw(ShopItemUnlockType::Spin);
}
bool ShopItemManager::IsUnlockItemAvailable() {
    return !Locked(ShopItemUnlockType::Video).empty();
}
bool ShopItemManager::IsSpinItemAvailable() {
    return !Locked(ShopItemUnlockType::Spin).empty();
}

// Compares itemID and not the position in the list, so it relies on SetUpItem having numbered the
// cells. A missing popup ends in the same report and null as an unknown id.
ShopItem* ShopItemManager::InUse(ShopDataType type) {
    ShopPopup* popup = shop.Get();
    const int id = type == ShopDataType::Hat ? LocalStorage::CurrentHatID() : LocalStorage::CurrentSkinID();
    if (popup) {
        for (const engine::Ref<ShopItem>& ref : type == ShopDataType::Hat ? popup->hats : popup->skins) {
            ShopItem* item = ref.Get();
            if (item && item->itemID == id) return item;
        }
    }
    if (FirstReport(type, id))
        engine::Log::Error(fmt::format(
            "ShopItemManager: the stored {} id {} names no shop item; none is worn", TypeText(type), id));
    return nullptr;
}

ShopItem* ShopItemManager::CurrentHatInUse() {
    return InUse(ShopDataType::Hat);
}
ShopItem* ShopItemManager::CurrentSkinInUse() {
    return InUse(ShopDataType::Skin);
}

// Returns a pointer into hatSources or skins, valid only while that list is unchanged; the public
// callers copy the string at once. Null stands for "wears nothing", whether by choice (id 0) or
// because a look-up failed.
const std::string* ShopItemManager::LookName(ShopDataType type, int id) {
    ShopItem* item = InUse(type);
    // No log here: InUse has already reported a missing cell, and id 0 is a normal choice.
    if (!item || item->itemID <= 0) return nullptr;
    const std::vector<std::string>& names = type == ShopDataType::Hat ? hatSources : skins;
    // The name lists have no entry for id 0, hence the shift by one: id 3 reads index 2. With only
    // two names in the list, index 2 is out of range and falls through to the report.
    const size_t index = static_cast<size_t>(item->itemID - 1);
    if (index < names.size()) return &names[index];
    if (FirstReport(type, id))
        engine::Log::Error(fmt::format(
            "ShopItemManager: {} {} has no look in the character's data; none is worn", TypeText(type), id));
    return nullptr;
}

std::string ShopItemManager::CurrentHatAttachment() {
    const std::string* name = LookName(ShopDataType::Hat, LocalStorage::CurrentHatID());
    return name ? *name : std::string();
}

std::string ShopItemManager::CurrentSkinName() {
    const std::string* name = LookName(ShopDataType::Skin, LocalStorage::CurrentSkinID());
    return name ? *name : std::string(NoSkin);
}

// insert().second is true only when the pair was new, so hat 7 reports once while skin 7 still
// gets its own report. This keeps repeated look-ups of one bad id from flooding the log.
bool ShopItemManager::FirstReport(ShopDataType type, int id) {
    return reported_.insert({static_cast<int>(type), id}).second;
}

// Only announces the change; the new id must already be in LocalStorage, as ShopItem::SetUsingItem
// ensures.
void ShopItemManager::ChangeHat() {
    EventDispacher::Dispatch(EventName::On_Hat_Changed);
}
void ShopItemManager::ChangeSkin() {
    EventDispacher::Dispatch(EventName::On_Skin_Changed);
}

Level* ShopItemManager::currentLevel() {
    GameController* gc = GameController::Instance.Get();
    return gc ? gc->currentLevel.Get() : nullptr;
}

void ShopItemManager::Describe(engine::TypeBuilder<ShopItemManager>& t) {
    t.Field("shop", &ShopItemManager::shop);
    t.Field("MC", &ShopItemManager::MC);
    t.Field("hatSlotName", &ShopItemManager::hatSlotName);
    t.Field("hatSources", &ShopItemManager::hatSources);
    t.Field("skins", &ShopItemManager::skins);
    t.Method("ChangeHat", &ShopItemManager::ChangeHat);
    t.Method("ChangeSkin", &ShopItemManager::ChangeSkin);
}

}  // namespace game
