#pragma once
// One group tab of the room popup's panel: its toggle shows the group's page of cells.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Toggle.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RoomCellView;

class RoomGroupCellView final : public engine::Behaviour {
public:
    // The group's cells; kept for the author, no operation reads it.
    std::vector<engine::Ref<RoomCellView>> RoomCells;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::SceneObject> tab;
    engine::Ref<engine::SceneObject> toggleOnObj;

    // The page and the selected look shown exactly while the toggle is on.
    void HandleToggle();
    bool IsToggleOn() const;

    static void Describe(engine::TypeBuilder<RoomGroupCellView>& t);
};

}  // namespace game
