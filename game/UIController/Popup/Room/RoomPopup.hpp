#pragma once
// The room popup: one room at a time (an instance of "Room/Room_<id>" under `roomParent`) above
// the panel of decor cells. It keeps the two item-id lists every room shares, the owned items
// and the placed ones, and stores each at every change. A tap on a cell buys, unlocks or places
// its item; placing replaces the other items of the group in the shown room.
#include <vector>

#include "engine/CanvasGroup.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Text.hpp"
#include "engine/Transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Room;
class RoomCellView;
class RoomGroupCellView;

class RoomPopup final : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> _container;
    engine::Ref<engine::Transform> roomParent;
    engine::Ref<engine::Transform> levelParent;
    engine::Ref<engine::SceneObject> btnNotification;
    engine::Ref<engine::Text> roomTittleText;
    engine::Ref<engine::SceneObject> unlockLv30;
    engine::Ref<engine::SceneObject> unlockLv60;
    engine::Ref<engine::SceneObject> room1Tab;
    engine::Ref<engine::SceneObject> room2Tab;
    engine::Ref<engine::SceneObject> room3Tab;
    std::vector<engine::Ref<RoomGroupCellView>> roomGroups;
    std::vector<engine::Ref<RoomCellView>> roomsCellView;
    engine::Ref<engine::SceneObject> leftButton;
    engine::Ref<engine::SceneObject> rightButton;
    // Placed and owned ids, as stored.
    std::vector<int> ListRoomActives;
    std::vector<int> ListRoomUnlocks;
    bool isOpenFromHome = false;
    bool isOpenFromWin = false;
    // The room the next opening shows; 1 at every start.
    int RoomOpenID = 1;

    static constexpr float fadeDuration = 0.5f;
    static constexpr int coinPrice = 200;
    // The lowest frontier levels at which rooms 2 and 3 open.
    static constexpr int room2Level = 30;
    static constexpr int room3Level = 60;

    // The room component of the shown instance, or null.
    Room* CurrentRoom() const;
    engine::SceneObject* roomInstance() const { return roomInstance_.Get(); }

    void InitializeData();
    void OnOpen();
    void OnClickClose();
    void OnClose();
    void ChangeRoom(int ID);
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void ChangeItemOfRoom(RoomCellView* item, bool isChoose);
    bool IsUnlockAll() const;
    void CheckNotifitaion(int coin);
    void ShowHideUnlockLv30(bool isShow);
    void ShowHideUnlockLv60(bool isShow);
    void OnToggleChange();
    void OnToggleClick();
    void OnBeginDrag();
    void DestroyRoom();
    void ClickShop() {}

    bool IsOwned(int id) const;
    bool IsPlaced(int id) const;
    void UpdateAllCells();

    static void Describe(engine::TypeBuilder<RoomPopup>& t);

private:
    void ShowRoomPages(bool room1, bool room2, bool room3);
    engine::Ref<engine::SceneObject> roomInstance_;
};

}  // namespace game
