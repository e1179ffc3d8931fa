#include "game/Utils/GameTypes.hpp"

#include "game/Services/Bridge.hpp"
#include "game/Services/CrossAdsEvent.hpp"
#include "services/Utils/ServiceTypes.hpp"

namespace game {

void RegisterGameTypes(engine::Registry& registry) {
    TORVEXA::RegisterServiceTypes(registry);
    registry.Register<Bridge, engine::Behaviour>("Bridge");
    registry.Register<CrossAdsEvent, engine::Behaviour>("CrossAdsEvent");
}

}  // namespace game
