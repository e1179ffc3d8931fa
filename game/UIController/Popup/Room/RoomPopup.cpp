/*
 * Runs the decorating popup from opening to closing. InitializeData fills the owned and placed id
 * lists, which ChangeItemOfRoom edits and IsOwned and IsPlaced read, so it has to run before the
 * popup is used. OnOpen hides whatever screen it came from and notes which one in two flags;
 * OnClose reads those flags to bring the same screen back. ChangeRoom swaps the single room
 * instance, and the other methods reach the shown room through CurrentRoom, which is null when no
 * room is up.
 */
#include "game/UIController/Popup/Room/RoomPopup.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Scene.hpp"
#include "engine/Template.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/PopupCover.hpp"
#include "game/UIController/Popup/Room/Room.hpp"
#include "game/UIController/Popup/Room/RoomCellView.hpp"
#include "game/UIController/Popup/Room/RoomGroupCellView.hpp"
#include "game/UIController/UIController.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void ShowObjectOf(const engine::Ref<engine::Transform>& t, bool on) {
    if (engine::Transform* tr = t.Get()) tr->gameObject()->SetActive(on);
}

// Takes a pointer to member, so callers can name a clip list without first checking that the sound
// controller exists.
void PlayMusic(SoundController::ClipList SoundController::*list) {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBackgroundSound(sound->*list);
}

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

Win* WinScreen() {
    UIController* ui = UIController::Instance.Get();
    return ui ? ui->win.Get() : nullptr;
}

engine::SceneObject* LevelObject() {
    GameController* gc = GameController::Instance.Get();
    Level* level = gc ? gc->currentLevel.Get() : nullptr;
    return level ? level->gameObject() : nullptr;
}

}  // namespace

// Looked up from the instance on each call, so no separate room pointer can go stale.
Room* RoomPopup::CurrentRoom() const {
    engine::SceneObject* instance = roomInstance_.Get();
    return instance ? instance->GetComponent<Room>() : nullptr;
}

bool RoomPopup::IsOwned(int id) const {
    return Contains(ListRoomUnlocks, id);
}

bool RoomPopup::IsPlaced(int id) const {
    return Contains(ListRoomActives, id);
}

void RoomPopup::UpdateAllCells() {
    for (const engine::Ref<RoomCellView>& ref : roomsCellView)
        if (RoomCellView* cell = ref.Get()) cell->UpdateUI();
}

void RoomPopup::InitializeData() {
    if (LocalStorage::FirstSetupRoom()) {
        ListRoomActives.clear();
        // On the first run the default cells' items start out both placed and owned; the other
        // items are in neither list.
        for (const engine::Ref<RoomCellView>& ref : roomsCellView)
            if (const RoomCellView* cell = ref.Get(); cell && cell->IsDefault)
                ListRoomActives.push_back(cell->CellID);
        LocalStorage::SetListRoomActives(ListRoomActives);
        ListRoomUnlocks = ListRoomActives;
        LocalStorage::SetListRoomUnlocks(ListRoomUnlocks);
        engine::Log::Info("First Room Setup");
    } else {
        ListRoomActives = LocalStorage::GetCurrentRoomActives();
        ListRoomUnlocks = LocalStorage::GetListRoomUnlocks();
    }
    // Runs after both lists are filled, so a cell that asks IsOwned or IsPlaced while refreshing
    // gets the loaded state.
    OnToggleChange();
    RoomOpenID = 1;
}

void RoomPopup::OnOpen() {
    gameObject()->SetActive(true);
    if (engine::CanvasGroup* group = _container.Get()) {
        // Alpha drops to 0 before the fade, so each opening starts fully transparent and takes
        // half a second to reach 1.
        group->alpha = 0.0f;
        engine::DOFade(group, 1.0f, fadeDuration);
    }
    ShowObjectOf(levelParent, false);
    PlayMusic(&SoundController::listMusicShopDecor);
    PopupCover::ShowCoinCounter();
    // Both flags are cleared first, or a flag left from an earlier opening would make OnClose
    // bring back the wrong screen.
    isOpenFromHome = false;
    isOpenFromWin = false;
    UIController* ui = UIController::Instance.Get();
    Win* win = WinScreen();
    if (PopupCover::MainMenuOpen()) {
        isOpenFromHome = true;
        if (MainMenu* menu = ui ? ui->mainMenu.Get() : nullptr) menu->OnClose();
        // The win screen counts only when it exists, its object is active and it is open; the main
        // menu is tested first and wins if both are up.
        engine::Log::Info("Open Room from Home");
    } else if (win && win->gameObject()->activeSelf() && PopupCover::IsOpen(win)) {
        isOpenFromWin = true;
        win->gameObject()->SetActive(false);
        if (engine::SceneObject* level = LevelObject()) level->SetActive(false);
        engine::Log::Info("Open Room from Win");
    }
    ChangeRoom(RoomOpenID);
}

void RoomPopup::OnClickClose() {
    OnClose();
}

void RoomPopup::OnClose() {
    // The room doesn't outlive the popup, so the next OnOpen builds a fresh instance instead of
    // stopping at ChangeRoom's same-room check.
    DestroyRoom();
    UIController* ui = UIController::Instance.Get();
    if (isOpenFromHome) {
        if (MainMenu* menu = ui ? ui->mainMenu.Get() : nullptr) menu->OnOpen();
        PlayMusic(&SoundController::listMusicMainMenu);
    } else if (isOpenFromWin) {
        if (Win* win = WinScreen()) win->gameObject()->SetActive(true);
        if (engine::SceneObject* level = LevelObject()) level->SetActive(true);
        PlayMusic(&SoundController::listMusicGamePlay);
    }
    ShowHideUnlockLv30(false);
    if (SoundController* sound = SoundController::Instance.Get()) sound->StopCurrentSound();
    gameObject()->SetActive(false);
    ShowObjectOf(levelParent, true);
}

void RoomPopup::ChangeRoom(int ID) {
    // Asking for the room already shown changes nothing, which also makes the arrow buttons
    // harmless at rooms 1 and 3.
    if (const Room* shown = CurrentRoom(); shown && shown->ID == ID) return;
    const std::string path = "Room/Room_" + std::to_string(ID);
    // The old room goes before the new one is loaded, so a failed load leaves CurrentRoom null,
    // and the arrows and item changes do nothing until a room loads.
    DestroyRoom();
    engine::Log::Info(path);
    const auto roomTemplate = engine::Resources::Load<engine::Template>(path);
    engine::SceneObject* instance =
        roomTemplate ? roomTemplate->Instantiate(*scene(), roomParent.Get()) : nullptr;
    // An instance without a Room on its root couldn't be found by CurrentRoom, so it is destroyed
    // and handled like a failed load.
    if (instance && !instance->GetComponent<Room>()) {
        engine::Log::Error("RoomPopup: " + path + " has no Room on its root");
        scene()->Destroy(instance);
        instance = nullptr;
    }
    if (!instance) {
        // The popup stays usable without a room: the cells and pages keep their look.
        engine::Log::Error("RoomPopup: no room from " + path);
        return;
    }
    // Set before the cells refresh, so that CurrentRoom already returns the new room to them.
    roomInstance_ = instance;
    UpdateAllCells();
    // An id other than 1 or 2 is treated as room 3. Id 2 shows the second page, both arrows and
    // "BATHROOM"; id 3 shows the third page, only the left arrow and "BEDROOM".
    ShowRoomPages(ID == 1, ID == 2, ID != 1 && ID != 2);
    Show(leftButton, ID != 1);
    Show(rightButton, ID == 1 || ID == 2);
    if (engine::Text* title = roomTittleText.Get())
        title->text = ID == 1 ? "LIVING ROOM" : ID == 2 ? "BATHROOM" : "BEDROOM";
}

void RoomPopup::ShowRoomPages(bool room1, bool room2, bool room3) {
    Show(room1Tab, room1);
    Show(room2Tab, room2);
    Show(room3Tab, room3);
}

void RoomPopup::OnLeftButtonClick() {
    if (const Room* room = CurrentRoom()) ChangeRoom(std::max(room->ID - 1, 1));
}

void RoomPopup::OnRightButtonClick() {
    if (const Room* room = CurrentRoom()) ChangeRoom(std::min(room->ID + 1, 3));
}

void RoomPopup::ChangeItemOfRoom(RoomCellView* item, bool isChoose) {
    Room* room = CurrentRoom();
    // An item of a room that isn't shown is refused before either list is touched, because the
    // group mates are looked up in the shown room.
    if (!item || !room || room->ID != item->RoomID) return;
    const int id = item->CellID;
    // No coins are checked or taken here: placing an item not yet owned simply makes it owned, so
    // payment is up to the caller.
    if (!IsOwned(id)) {
        ListRoomUnlocks.push_back(id);
        LocalStorage::SetListRoomUnlocks(ListRoomUnlocks);
    }
    // Clears the whole group, then adds the chosen id once. With 1, 5 and 9 placed and a group of
    // 5, 6 and 7, choosing 6 leaves 1, 9 and 6.
    for (int mate : room->GetItemsIDInsideGroup(id)) std::erase(ListRoomActives, mate);
    if (!IsPlaced(id)) ListRoomActives.push_back(id);
    LocalStorage::SetListRoomActives(ListRoomActives);
    // Without isChoose the lists and cells still change, but the shown room isn't told.
    if (isChoose) room->ChangeItem(id);
    UpdateAllCells();
}

bool RoomPopup::IsUnlockAll() const {
    // Room 3's cells count from level 30 on, before that room opens at 60.
    const bool allRooms = LocalStorage::LastLevel() >= room2Level;
    // Empty references are skipped, and below level 30 so are cells outside room 1. The first
    // unowned cell left decides the answer; with no cells to check the result is true.
    for (const engine::Ref<RoomCellView>& ref : roomsCellView) {
        const RoomCellView* cell = ref.Get();
        if (!cell || (!allRooms && cell->RoomID != 1)) continue;
        if (!IsOwned(cell->CellID)) return false;
    }
    return true;
}

void RoomPopup::CheckNotifitaion(int coin) {
    // With 200 coins the marker shows while a counted item is still unowned; with 199 it stays
    // hidden.
    Show(btnNotification, coin >= coinPrice && !IsUnlockAll());
}

// The two unlock panels exclude each other, so either call hides the other panel. Showing one also
// hides the three room pages, but hiding it doesn't bring them back; ChangeRoom does that when it
// shows another room.
void RoomPopup::ShowHideUnlockLv30(bool isShow) {
    Show(unlockLv30, isShow);
    Show(unlockLv60, false);
    if (isShow) ShowRoomPages(false, false, false);
}

void RoomPopup::ShowHideUnlockLv60(bool isShow) {
    Show(unlockLv60, isShow);
    Show(unlockLv30, false);
    if (isShow) ShowRoomPages(false, false, false);
}

void RoomPopup::OnToggleChange() {
    for (const engine::Ref<RoomGroupCellView>& ref : roomGroups)
        if (RoomGroupCellView* group = ref.Get()) group->HandleToggle();
    UpdateAllCells();
}

void RoomPopup::OnToggleClick() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->mainButton);
}

void RoomPopup::OnBeginDrag() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->scrollPage);
}

void RoomPopup::DestroyRoom() {
    if (engine::SceneObject* instance = roomInstance_.Get()) scene()->Destroy(instance);
    // Cleared at once, so CurrentRoom returns null from here on, whenever the engine actually
    // removes the object.
    roomInstance_ = {};
}

// The id lists, the opening flags and RoomOpenID are left out, as they are run-time state set by
// the code above.
void RoomPopup::Describe(engine::TypeBuilder<RoomPopup>& t) {
    t.Field("_container", &RoomPopup::_container);
    t.Field("roomParent", &RoomPopup::roomParent);
    t.Field("levelParent", &RoomPopup::levelParent);
    t.Field("btnNotification", &RoomPopup::btnNotification);
    t.Field("roomTittleText", &RoomPopup::roomTittleText);
    t.Field("unlockLv30", &RoomPopup::unlockLv30);
    t.Field("unlockLv60", &RoomPopup::unlockLv60);
    t.Field("room1Tab", &RoomPopup::room1Tab);
    t.Field("room2Tab", &RoomPopup::room2Tab);
    t.Field("room3Tab", &RoomPopup::room3Tab);
    t.Field("roomGroups", &RoomPopup::roomGroups);
    t.Field("roomsCellView", &RoomPopup::roomsCellView);
    t.Field("leftButton", &RoomPopup::leftButton);
    t.Field("rightButton", &RoomPopup::rightButton);
    t.Method("InitializeData", &RoomPopup::InitializeData);
    t.Method("OnOpen", &RoomPopup::OnOpen);
    t.Method("OnClickClose", &RoomPopup::OnClickClose);
    t.Method("OnLeftButtonClick", &RoomPopup::OnLeftButtonClick);
    t.Method("OnRightButtonClick", &RoomPopup::OnRightButtonClick);
    t.Method("OnToggleChange", &RoomPopup::OnToggleChange);
    t.Method("OnToggleClick", &RoomPopup::OnToggleClick);
    t.Method("OnBeginDrag", &RoomPopup::OnBeginDrag);
    t.Method("DestroyRoom", &RoomPopup::DestroyRoom);
    t.Method("ClickShop", &RoomPopup::ClickShop);
}

}  // namespace game
