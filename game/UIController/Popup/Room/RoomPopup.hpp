#pragma once
// The room popup. Placeholder until the rooms are built: the first-run data set-up only counts its calls.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RoomPopup final : public engine::Behaviour {
public:
    int dataSetUps = 0;

    void InitializeData();

    static void Describe(engine::TypeBuilder<RoomPopup>& t);
};

}  // namespace game
