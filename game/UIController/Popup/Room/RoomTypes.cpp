#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/Utils/GameTypes.hpp"

namespace game {

void RegisterRoomTypes(engine::Registry& registry) {
    using engine::Behaviour;
    registry.Register<RoomPopup, Behaviour>("RoomPopup");
}

}  // namespace game
