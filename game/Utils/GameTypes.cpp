#include "game/Utils/GameTypes.hpp"

#include "services/Utils/ServiceTypes.hpp"

namespace game {

void RegisterGameTypes(engine::Registry& registry) {
    TORVEXA::RegisterServiceTypes(registry);
    // The game's components are added here as they land.
}

}  // namespace game
