/*
 * Registers the hand and the hint steps by name, each with its base type; Hint comes before the
 * two types derived from it.
 */
#include "game/HandTutorial/Hand.hpp"
#include "game/Hint/ClickingHint.hpp"
#include "game/Hint/DraggingHint.hpp"
#include "game/Hint/Hint.hpp"
#include "game/Utils/GameTypes.hpp"

namespace game {

void RegisterHintTypes(engine::Registry& registry) {
    using engine::Behaviour;
    registry.Register<Hand, Behaviour>("Hand");
    registry.Register<Hint, Behaviour>("Hint");
    registry.Register<ClickingHint, Hint>("ClickingHint");
    registry.Register<DraggingHint, Hint>("DraggingHint");
}

}  // namespace game
