/*
 * Fills the registry with the types that templates and scenes can name. It registers the service
 * types first, then the game-wide components, and then calls each area's own function.
 */
#include "game/Utils/GameTypes.hpp"

#include "game/GameController/GameController.hpp"
#include "game/Services/Bridge.hpp"
#include "game/Services/CrossAdsEvent.hpp"
#include "game/Utils/BaseButton.hpp"
#include "game/Utils/InputManager.hpp"
#include "game/Utils/ResponsiveView.hpp"
#include "services/Utils/ServiceTypes.hpp"

namespace game {

// Game-wide types here; every area registers its own, so this file includes no screen or level header.
void RegisterGameTypes(engine::Registry& registry) {
    using engine::Behaviour;
    TORVEXA::RegisterServiceTypes(registry);
    registry.Register<Bridge, Behaviour>("Bridge");
    registry.Register<CrossAdsEvent, Behaviour>("CrossAdsEvent");
    registry.Register<GameController, Behaviour>("GameController");
    registry.Register<InputManager, Behaviour>("InputManager");
    // Unlike its neighbours, this one names engine::Button as its base, matching the class
    // declaration. The base given here has to follow the class if its parent changes.
    registry.Register<BaseButton, engine::Button>("BaseButton");
    registry.Register<ResponsiveView, Behaviour>("ResponsiveView");
    RegisterLevelPlayTypes(registry);
    RegisterHintTypes(registry);
    RegisterSoundTypes(registry);
    RegisterScreenTypes(registry);
    RegisterPopupTypes(registry);
    RegisterMetaGameTypes(registry);
    RegisterRoomTypes(registry);
}

}  // namespace game
