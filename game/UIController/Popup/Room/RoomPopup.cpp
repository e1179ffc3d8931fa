#include "game/UIController/Popup/Room/RoomPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void RoomPopup::InitializeData() {
    ++dataSetUps;
}

void RoomPopup::OnOpen() {
    ++openings;
    gameObject()->SetActive(true);
}

void RoomPopup::Describe(engine::TypeBuilder<RoomPopup>& t) {
    t.Field("RoomOpenID", &RoomPopup::RoomOpenID);
    t.Method("InitializeData", &RoomPopup::InitializeData);
    t.Method("OnOpen", &RoomPopup::OnOpen);
}

}  // namespace game
