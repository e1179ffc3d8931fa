#pragma once
#include "engine/Registry.hpp"

namespace game {

// Registers every type a game template or the scene may name: the engine's, the services
// package's and the game's own.
void RegisterGameTypes(engine::Registry& registry);

}  // namespace game
