/*
 * Opens the offline notice with a fade and closes it once the network is reachable, with IsOpen
 * recording which state it is in.
 */
#include "game/UIController/Popup/NoInternetPopup.hpp"

#include "engine/Application.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TweenShortcuts.hpp"

namespace game {

void NoInternetPopup::OnOpen() {
    // A repeated open must not start the fade again.
    if (IsOpen) return;
    IsOpen = true;
    gameObject()->SetActive(true);
    if (_container) engine::DOFade(_container, 1.0f, 0.5f);
}

void NoInternetPopup::OnClose() {
    // A refused close returns before any change, so IsOpen stays true.
    if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable) return;
    IsOpen = false;
    // Back to transparent, so the next open fades in from 0 again.
    if (engine::CanvasGroup* group = _container.Get()) group->alpha = 0.0f;
    gameObject()->SetActive(false);
}

void NoInternetPopup::Describe(engine::TypeBuilder<NoInternetPopup>& t) {
    t.Field("_container", &NoInternetPopup::_container);
    t.Method("OnOpen", &NoInternetPopup::OnOpen);
    t.Method("OnClose", &NoInternetPopup::OnClose);
}

}  // namespace game
