#pragma once
// Names an order of a level's hint steps that also solves the level, on purpose: a riddle whose
// steps may be done either way round. One component per such order, on the level's root. The
// game itself never reads it; it tells the level's checks that this order is meant to win.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "game/Hint/Hint.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class AlternativeOrder final : public engine::Behaviour {
public:
    // The steps in the order they are done; each one of the level's `hints`.
    std::vector<engine::Ref<Hint>> steps;

    static void Describe(engine::TypeBuilder<AlternativeOrder>& t);
};

}  // namespace game
