#pragma once
// Registers the simulated SDKs' components (the native-ad holder) for templates and the scene.
#include "engine/Registry.hpp"

namespace sdk {

void RegisterSdkTypes(engine::Registry& registry);

}  // namespace sdk
