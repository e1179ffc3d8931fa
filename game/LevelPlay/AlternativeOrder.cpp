/*
 * Exposes the order's step list to the type builder as "steps".
 */
#include "game/LevelPlay/AlternativeOrder.hpp"

#include "engine/Registry.hpp"

namespace game {

void AlternativeOrder::Describe(engine::TypeBuilder<AlternativeOrder>& t) {
    t.Field("steps", &AlternativeOrder::steps);
}

}  // namespace game
