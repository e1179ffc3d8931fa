#pragma once
// Registers the level helpers that level templates combine with the interactable objects: the
// animation transitor, the two-point mover, the number dials and their judge, swap pieces, the
// merge counter, live lines, sprite fades and transform steps.
namespace engine {
class Registry;
}

namespace game {

void RegisterLevelHelperTypes(engine::Registry& registry);

}  // namespace game
