/*
 * Enters the nine component types of the room popup and its rooms in the engine's registry, each
 * under a string name and with Behaviour as its base.
 */
#include "game/UIController/Popup/Room/Room.hpp"
#include "game/UIController/Popup/Room/RoomCellView.hpp"
#include "game/UIController/Popup/Room/RoomGroupCellView.hpp"
#include "game/UIController/Popup/Room/RoomItem.hpp"
#include "game/UIController/Popup/Room/RoomParts.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/Utils/GameTypes.hpp"

namespace game {

// The names are plain strings, so renaming a class doesn't change them. A new room component needs
// its own line here.
void RegisterRoomTypes(engine::Registry& registry) {
    using engine::Behaviour;
    registry.Register<RoomPopup, Behaviour>("RoomPopup");
    registry.Register<RoomCellView, Behaviour>("RoomCellView");
    registry.Register<RoomGroupCellView, Behaviour>("RoomGroupCellView");
    registry.Register<Room, Behaviour>("Room");
    registry.Register<RoomItem, Behaviour>("RoomItem");
    registry.Register<RoomCoinCollision, Behaviour>("RoomCoinCollision");
    registry.Register<Isometric2D, Behaviour>("Isometric2D");
    // This type and RoomController describe no fields or methods, but are registered like the
    // rest.
    registry.Register<MovingZone, Behaviour>("MovingZone");
    registry.Register<RoomController, Behaviour>("RoomController");
}

}  // namespace game
