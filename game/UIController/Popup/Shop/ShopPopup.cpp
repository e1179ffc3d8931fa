/*
 * Builds the shop's catalogue from the two cell lists, numbers the cells, and runs the shop
 * screen's opening, tabs and closing. Both set-ups fill allItems before anything else walks it,
 * then end in SetUpItems, which gives each cell its id and repaints it. Opening and closing mirror
 * each other: the coin counter, music and native ads changed by OnOpen are restored by OnClose
 * according to the screen underneath.
 */
#include "game/UIController/Popup/Shop/ShopPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/PopupCover.hpp"
#include "game/UIController/Popup/Shop/ShopItem.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

// Takes a pointer to a member, so callers can name a clip list without holding a SoundController;
// the list is read from the live instance, and without one nothing plays.
void PlayMusic(SoundController::ClipList SoundController::*list) {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBackgroundSound(sound->*list);
}

}  // namespace

// Clearing first keeps a repeated set-up from listing cells twice, which would also double their
// chance in the manager's random draws. A position here is not an item id: with 3 hats and 2
// skins, skin 0 sits at position 3.
void ShopPopup::FillCatalogue() {
    allItems.clear();
    allItems.insert(allItems.end(), hats.begin(), hats.end());
    allItems.insert(allItems.end(), skins.begin(), skins.end());
}

void ShopPopup::UnlockAllIfSet() {
    if (!unlockAllItem) return;
    for (const engine::Ref<ShopItem>& ref : allItems)
        if (ShopItem* item = ref.Get()) item->SaveItemStatus(1);
}

// Order matters here: the loops lock the cells, then the two first cells are made owned, and the
// unlock-all setting comes after both so that the locking cannot undo it.
void ShopPopup::FirtInit() {
    for (const engine::Ref<ShopItem>& ref : hats)
        if (ShopItem* item = ref.Get()) item->Init();
    for (const engine::Ref<ShopItem>& ref : skins)
        if (ShopItem* item = ref.Get()) item->Init();
    LocalStorage::SetCurrentHatID(0);
    LocalStorage::SetCurrentSkinID(0);
    // Init has just stored 0 for these cells too, and a stored 0 beats the owned default that
    // LoadItemStatus gives id 0. Without these writes the "wear nothing" choices would be locked.
    if (!hats.empty() && hats.front()) hats.front()->SaveItemStatus(1);
    if (!skins.empty() && skins.front()) skins.front()->SaveItemStatus(1);
    // UnlockAllIfSet and the reload inside SetUpItems walk allItems, so it has to be filled before
    // them.
    FillCatalogue();
    UnlockAllIfSet();
    SetUpItems();
    if (engine::Toggle* toggle = hatToggle.Get()) toggle->SetIsOn(true);
}

void ShopPopup::OnSetUp() {
    FillCatalogue();
    if (engine::Toggle* toggle = hatToggle.Get()) toggle->SetIsOn(true);
    UnlockAllIfSet();
    SetUpItems();
}

// A cell's id is its index in its own list: the third hat becomes id 2 and uses the key
// "ShopItem_hat_2". Reordering the lists or inserting in the middle therefore hands stored
// ownership to different cells; new items belong at the end. A null entry still uses up its index.
void ShopPopup::SetUpItems() {
    for (size_t i = 0; i < hats.size(); ++i)
        if (ShopItem* item = hats[i].Get()) item->SetUpItem(static_cast<int>(i), ShopItem::Hat);
    for (size_t i = 0; i < skins.size(); ++i)
        if (ShopItem* item = skins[i].Get()) item->SetUpItem(static_cast<int>(i), ShopItem::Skin);
    ReloadAllShopItem();
}

// Each cell reads its state from storage again, so call this after a change to ownership or to the
// current ids.
void ShopPopup::ReloadAllShopItem() {
    for (const engine::Ref<ShopItem>& ref : allItems)
        if (ShopItem* item = ref.Get()) item->CheckItemStatus();
}

void ShopPopup::OnOpen() {
    if (engine::CanvasGroup* group = _container.Get()) {
        group->alpha = 0.0f;
        engine::DOFade(group, 1.0f, fadeDuration);
    }
    PopupCover::HideCoinCounter();
    gameObject()->SetActive(true);
    PlayMusic(&SoundController::listMusicShopDecor);
    // Puts the content back at its origin, so an opening does not start where the last one was
    // scrolled to.
    if (engine::SceneObject* content = container.Get()) content->transform()->SetLocalPosition({0, 0, 0});
    // The toggles may have kept their state from the last visit, so the visible page is matched to
    // them here.
    OnToggleChange();
    PopupCover::SetMenuNativeAdShown(false);
    PopupCover::SetGamePlayNativeAdsShown(false);
}

// The counter returns only over the main menu. The two music checks are independent, and if
// neither screen is open the current music is left as it is.
void ShopPopup::OnClose() {
    if (PopupCover::MainMenuOpen()) {
        PopupCover::ShowCoinCounter();
        PlayMusic(&SoundController::listMusicMainMenu);
    }
    if (PopupCover::GamePlayOpen()) PlayMusic(&SoundController::listMusicGamePlay);
    gameObject()->SetActive(false);
    PopupCover::SetMenuNativeAdShown(true);
    PopupCover::SetGamePlayNativeAdsShown(true);
}

// Both pages are hidden before one is shown, so two never overlap. The hat toggle wins if both are
// on; with neither on, no page shows.
void ShopPopup::OnToggleChange() {
    Show(hatTab, false);
    Show(skinTab, false);
    const engine::Toggle* hat = hatToggle.Get();
    const engine::Toggle* skin = skinToggle.Get();
    if (hat && hat->isOn()) {
        Show(hatTab, true);
    } else if (skin && skin->isOn()) {
        Show(skinTab, true);
    }
}

void ShopPopup::OnBeginDrag() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->scrollPage);
}

// Unlike the manager's draws, this does not filter by unlock type.
std::vector<ShopItem*> ShopPopup::GetItemsNotUnlocked() {
    std::vector<ShopItem*> out;
    for (const engine::Ref<ShopItem>& ref : allItems)
        if (ShopItem* item = ref.Get(); item && item->isNotUnlocked()) out.push_back(item);
    return out;
}

// Writes 1 to hats whose stored value is not 0, so locked ones stay locked. The current hat id is
// not changed.
void ShopPopup::SetAllHatNotInUse() {
    for (const engine::Ref<ShopItem>& ref : hats)
        if (ShopItem* item = ref.Get(); item && item->isUnlocked()) item->SaveItemStatus(1);
}

void ShopPopup::SetAllSkinNotInUse() {
    for (const engine::Ref<ShopItem>& ref : skins)
        if (ShopItem* item = ref.Get(); item && item->isUnlocked()) item->SaveItemStatus(1);
}

// allItems is not registered because FillCatalogue builds it at run time from hats and skins.
void ShopPopup::Describe(engine::TypeBuilder<ShopPopup>& t) {
    t.Field("_container", &ShopPopup::_container);
    t.Field("unlockAllItem", &ShopPopup::unlockAllItem);
    t.Field("hatTab", &ShopPopup::hatTab);
    t.Field("hatToggle", &ShopPopup::hatToggle);
    t.Field("hats", &ShopPopup::hats);
    t.Field("skinTab", &ShopPopup::skinTab);
    t.Field("skinToggle", &ShopPopup::skinToggle);
    t.Field("skins", &ShopPopup::skins);
    t.Field("container", &ShopPopup::container);
    t.Method("FirtInit", &ShopPopup::FirtInit);
    t.Method("OnSetUp", &ShopPopup::OnSetUp);
    t.Method("OnOpen", &ShopPopup::OnOpen);
    t.Method("OnClose", &ShopPopup::OnClose);
    t.Method("OnToggleChange", &ShopPopup::OnToggleChange);
    t.Method("OnBeginDrag", &ShopPopup::OnBeginDrag);
    t.Method("ReloadAllShopItem", &ShopPopup::ReloadAllShopItem);
}

}  // namespace game
