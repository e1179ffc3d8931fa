#include "services/Utils/ServiceTypes.hpp"

namespace TORVEXA {

void RegisterServiceTypes(engine::Registry& registry) {
    engine::RegisterEngineTypes(registry);
    // The services package's components are added here as they land.
}

}  // namespace TORVEXA
