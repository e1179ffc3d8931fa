#pragma once
// The room popup. Placeholder until the rooms are built: the first-run data set-up only counts its calls;
// opening switches its own object on and counts the openings; no item is owned, so not every item is.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RoomPopup final : public engine::Behaviour {
public:
    int dataSetUps = 0;
    int openings = 0;
    // The room the next opening shows.
    int RoomOpenID = 1;

    void InitializeData();
    void OnOpen();
    bool IsUnlockAll() const { return false; }

    static void Describe(engine::TypeBuilder<RoomPopup>& t);
};

}  // namespace game
