#pragma once
// The meta-game fixture with helpers for the rooms: the popup opened from the main menu, its
// cells and the shown room's items by id, and taps on world points through the room camera.
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Camera.hpp"
#include "engine/Random.hpp"
#include "engine/ScrollRect.hpp"
#include "game/UIController/Popup/PopupCover.hpp"
#include "game/UIController/Popup/Room/Room.hpp"
#include "game/UIController/Popup/Room/RoomCellView.hpp"
#include "game/UIController/Popup/Room/RoomGroupCellView.hpp"
#include "game/UIController/Popup/Room/RoomItem.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/tests/MetaFixture.hpp"

namespace game::testing {

class RoomTest : public MetaTest {
protected:
    // A returning player at `level` on the main menu, with sound on.
    void AtMenu(int level = 5) {
        LocalStorage::SetLastLevel(level);
        LocalStorage::SetCurrentLevelID(level);
        LocalStorage::SetIsSoundEnable(true);
        LaunchToMenu();
    }
    // The menu's room door, and the fade behind which the popup opens, run out.
    void OpenFromMenu(int level = 5, uint64_t seed = 1) {
        AtMenu(level);
        engine::Random::InitState(seed);
        TapUi("MainMenu/Container/BtnRoom");
        world->StepSeconds(1.0);
        ASSERT_TRUE(ActiveSelf(Popup()));
        ASSERT_NE(Popup().CurrentRoom(), nullptr);
    }

    RoomPopup& Popup() { return Must(ui().roomPopup.Get()); }
    Room& Shown() { return Must(Popup().CurrentRoom()); }
    RoomCellView& Cell(int id) {
        for (const auto& ref : Popup().roomsCellView)
            if (ref && ref->CellID == id) return *ref;
        throw std::runtime_error("no cell " + std::to_string(id));
    }
    RoomItem& Item(int id) {
        for (const auto& ref : Shown().items)
            if (ref && ref->ID == id) return *ref;
        throw std::runtime_error("no item " + std::to_string(id));
    }
    engine::Transform& Character() { return *Must(Shown().Player.Get()).transform(); }
    std::string CharacterAnimation() {
        auto entry = Must(Shown().Player.Get()).state()->GetCurrent(0);
        return entry && entry->animation ? entry->animation->name : "";
    }
    static std::string AnimationOf(engine::SkeletonAnimation& anim) {
        auto entry = anim.state()->GetCurrent(0);
        return entry && entry->animation ? entry->animation->name : "";
    }

    // A press and release at a world point, as the room camera shows it.
    void TapWorld(engine::Vector3 p) {
        const engine::Vector3 s = Must(engine::Camera::main()).WorldToScreenPoint(p);
        world->Tap(s.x, s.y);
    }
    // The group tab whose page holds the cell, and that page's scroll view.
    RoomGroupCellView& GroupOf(int id) {
        for (const auto& ref : Popup().roomGroups)
            for (const auto& c : Must(ref.Get()).RoomCells)
                if (c.Get() == &Cell(id)) return *ref;
        throw std::runtime_error("no group holds cell " + std::to_string(id));
    }
    engine::ScrollRect& PageOf(int id) {
        return Must(Must(GroupOf(id).tab.Get()).GetComponent<engine::ScrollRect>());
    }
    void TapTab(RoomGroupCellView& group) {
        const engine::Vector2 t = ScreenCenterOf(group);
        world->Tap(t.x, t.y);
    }
    // A tap on a cell of the popup's panel, through its animated button, after a tap on its
    // group's tab when that page is not shown.
    void TapCell(int id) {
        RoomGroupCellView& group = GroupOf(id);
        if (!group.IsToggleOn()) {
            TapTab(group);
            ASSERT_TRUE(group.IsToggleOn()) << id;
            ASSERT_TRUE(group.tab->activeInHierarchy()) << id;
        }
        const engine::Vector2 c = ScreenCenterOf(Cell(id));
        world->Tap(c.x, c.y);
        world->StepSeconds(0.12);
    }
    static float Distance2D(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

}  // namespace game::testing
