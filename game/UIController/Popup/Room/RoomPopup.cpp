#include "game/UIController/Popup/Room/RoomPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void RoomPopup::InitializeData() {
    ++dataSetUps;
}

void RoomPopup::Describe(engine::TypeBuilder<RoomPopup>& t) {
    t.Method("InitializeData", &RoomPopup::InitializeData);
}

}  // namespace game
