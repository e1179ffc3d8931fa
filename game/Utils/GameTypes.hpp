#pragma once
#include "engine/Registry.hpp"

namespace game {

// Registers every type a game template or the scene may name: the engine's, the services
// package's and the game's own. The game's own types are registered per area, each area's
// function next to its types, so this file includes no area's headers; a new type goes into its
// area's function (a new area gets its own, called from RegisterGameTypes). A base type comes
// before the types derived from it.
void RegisterGameTypes(engine::Registry& registry);

void RegisterLevelPlayTypes(engine::Registry& registry);  // game/LevelPlay/LevelPlayTypes.cpp
void RegisterHintTypes(engine::Registry& registry);       // game/Hint/HintTypes.cpp (and the hand)
void RegisterSoundTypes(engine::Registry& registry);      // game/SoundController/SoundTypes.cpp
void RegisterScreenTypes(engine::Registry& registry);     // game/UIController/ScreenTypes.cpp
void RegisterPopupTypes(engine::Registry& registry);      // game/UIController/Popup/PopupTypes.cpp
// Shop, coin shop, unlock offer, daily rewards: game/UIController/Popup/MetaGameTypes.cpp
void RegisterMetaGameTypes(engine::Registry& registry);
void RegisterRoomTypes(engine::Registry& registry);  // game/UIController/Popup/Room/RoomTypes.cpp

}  // namespace game
