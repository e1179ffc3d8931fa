#pragma once
// Registers the UI, rendering-state and scroll-list components (RegisterEngineTypes calls it).
namespace engine {

class Registry;
void RegisterUiTypes(Registry& registry);

}  // namespace engine
