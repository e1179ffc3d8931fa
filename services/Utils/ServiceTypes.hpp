#pragma once
#include "engine/Registry.hpp"

namespace TORVEXA {

// Registers the services package's components and records (and the engine's, which they build on).
void RegisterServiceTypes(engine::Registry& registry);

}  // namespace TORVEXA
