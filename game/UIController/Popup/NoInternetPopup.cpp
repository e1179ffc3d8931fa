#include "game/UIController/Popup/NoInternetPopup.hpp"

#include "engine/Application.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void NoInternetPopup::OnOpen() {
    if (IsOpen) return;
    IsOpen = true;
    gameObject()->SetActive(true);
}

void NoInternetPopup::OnClose() {
    if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable) return;
    IsOpen = false;
    gameObject()->SetActive(false);
}

void NoInternetPopup::Describe(engine::TypeBuilder<NoInternetPopup>& t) {
    t.Method("OnOpen", &NoInternetPopup::OnOpen);
    t.Method("OnClose", &NoInternetPopup::OnClose);
}

}  // namespace game
