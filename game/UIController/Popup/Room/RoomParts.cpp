/*
 * Names room groups, hands a touched coin to the shown room, and derives a renderer's draw order
 * from its object's height. These parts share no state; a coin finds its room through
 * Room::Popup() and that popup's CurrentRoom().
 */
#include "game/UIController/Popup/Room/RoomParts.hpp"

#include <cmath>

#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "game/UIController/Popup/Room/Room.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"

namespace game {

std::string RoomGroupName(RoomGroup group) {
    static const char* const kNames[] = {
        "Window",  "Sofa",      "Table",  "Shelf",     "Tivi",     "Carpet",     "Pet",       "Wall",
        "Bathtub", "Washstand", "Shower", "Room3Wall", "Room3Bed", "Room3Table", "Room3Lamp", "Room3Window"};
    const int i = static_cast<int>(group);
    // Names are looked up by enum value, so the table must keep the enum's order: 0 gives
    // "Window", 15 gives "Room3Window", and 16 falls outside and gives "16".
    if (i < 0 || i >= static_cast<int>(std::size(kNames))) return std::to_string(i);
    return kNames[i];
}

void RoomCoinCollision::OnTriggerEnter2D(engine::Collider2D* other) {
    // A coin already being destroyed is skipped, so a second contact can't claim it again.
    if (!other || IsDestroying() || other->gameObject()->name() != collectorName) return;
    RoomPopup* popup = Room::Popup();
    if (Room* room = popup ? popup->CurrentRoom() : nullptr) room->ClaimCoin(transform()->position());
    scene()->Destroy(gameObject());
}

void RoomCoinCollision::Describe(engine::TypeBuilder<RoomCoinCollision>& /*t*/) {}

int Isometric2D::SortingOrderAt(float worldY, float offset) {
    // With offset 0, heights 2.2 and 2.9 give 4997.8 and 4997.1, both cut to 4997, so objects this
    // close tie unless their offsets differ.
    return static_cast<int>(std::trunc(5000.0f - worldY + offset));
}

void Isometric2D::OnEnable() {
    thisRenderer = GetComponent<engine::Renderer>();
    HandleIsometric2D();
}

void Isometric2D::Update() {
    if (runOnUpdate) HandleIsometric2D();
}

void Isometric2D::HandleIsometric2D() {
    if (engine::Renderer* r = thisRenderer.Get())
        r->sortingOrder = SortingOrderAt(transform()->position().y, offset);
}

void Isometric2D::Describe(engine::TypeBuilder<Isometric2D>& t) {
    t.Field("offset", &Isometric2D::offset);
    t.Field("runOnUpdate", &Isometric2D::runOnUpdate);
    t.Method("HandleIsometric2D", &Isometric2D::HandleIsometric2D);
}

void MovingZone::Describe(engine::TypeBuilder<MovingZone>& /*t*/) {}
void RoomController::Describe(engine::TypeBuilder<RoomController>& /*t*/) {}

}  // namespace game
