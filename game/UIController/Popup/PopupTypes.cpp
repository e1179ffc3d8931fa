/*
 * Registers the base popup, loading screen, offline notice and AlertShowAdsPopup in the registry
 * the caller passes, each as a Behaviour under a string equal to its class name.
 */
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/BasePopup.hpp"
#include "game/UIController/Popup/LoadingScreen.hpp"
#include "game/UIController/Popup/NoInternetPopup.hpp"
#include "game/Utils/GameTypes.hpp"

namespace game {

void RegisterPopupTypes(engine::Registry& registry) {
    using engine::Behaviour;
    registry.Register<BasePopup, Behaviour>("BasePopup");
    registry.Register<LoadingScreen, Behaviour>("LoadingScreen");
    registry.Register<NoInternetPopup, Behaviour>("NoInternetPopup");
    registry.Register<AlertShowAdsPopup, Behaviour>("AlertShowAdsPopup");
}

}  // namespace game
