/*
 * Copies a toggle's state onto its page and its selected look.
 */
#include "game/UIController/Popup/Room/RoomGroupCellView.hpp"

#include "engine/Registry.hpp"
#include "game/UIController/Popup/Room/RoomCellView.hpp"

namespace game {

bool RoomGroupCellView::IsToggleOn() const {
    // An unset toggle counts as off, so HandleToggle then hides both objects.
    const engine::Toggle* t = toggle.Get();
    return t && t->isOn();
}

void RoomGroupCellView::HandleToggle() {
    // The state is read from the toggle and not passed in, so a repeated call does no harm and
    // brings both objects back in line.
    const bool on = IsToggleOn();
    if (engine::SceneObject* page = tab.Get()) page->SetActive(on);
    if (engine::SceneObject* look = toggleOnObj.Get()) look->SetActive(on);
}

void RoomGroupCellView::Describe(engine::TypeBuilder<RoomGroupCellView>& t) {
    t.Field("RoomCells", &RoomGroupCellView::RoomCells);
    t.Field("toggle", &RoomGroupCellView::toggle);
    t.Field("tab", &RoomGroupCellView::tab);
    t.Field("toggleOnObj", &RoomGroupCellView::toggleOnObj);
    t.Method("HandleToggle", &RoomGroupCellView::HandleToggle);
}

}  // namespace game
