/*
 * Shows the notice, counts down in a routine and then closes itself. OnOpen starts the routine,
 * which requests the ad and calls OnClose; OnClose can also come from outside and then cuts the
 * countdown short. The handle coDelayShowAds ties them together: while it is set, there is a
 * countdown to stop.
 */
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"

#include <string>

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/GameController/GameController.hpp"
#include "game/Services/Bridge.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

void AlertShowAdsPopup::OnOpen() {
    IsOpen = true;
    gameObject()->SetActive(true);
    if (_container) engine::DOFade(_container, 1.0f, 0.5f);
    // Opening again during a countdown starts over at 3 instead of running two countdowns side by
    // side.
    if (coDelayShowAds) StopCoroutine(coDelayShowAds);
    coDelayShowAds = {};
    coDelayShowAds = StartCoroutine(DelayShowAds());
    LocalStorage::SetFirstOpenAlertNoAdsPopup(false);
}

engine::Routine AlertShowAdsPopup::DelayShowAds() {
    int n = 0;
    while (true) {
        // The text is written before the wait, so n = 0, 1, 2 shows 3, 2, 1, and the ad is
        // requested after the third second without a 0 appearing.
        if (engine::Text* text = _showAdsText.Get())
            text->text = "Show ADS after " + std::to_string(3 - n) + "s";
        ++n;
        engine::WaitForSeconds second(1.0f);
        co_await second;
        if (n >= 3) {
            if (Bridge* bridge = Bridge::Instance()) bridge->ShowInterstitialAd(true);
            // The routine ends here; closing must not stop it from inside.
            coDelayShowAds = {};
            OnClose();
            co_return;
        }
    }
}

void AlertShowAdsPopup::OnClose() {
    IsOpen = false;
    if (coDelayShowAds) StopCoroutine(coDelayShowAds);
    coDelayShowAds = {};
    // Back to transparent, so the next opening fades in from nothing.
    if (engine::CanvasGroup* group = _container.Get()) group->alpha = 0.0f;
    if (GameController* gc = GameController::Instance.Get())
        gc->LastTimeShowAlertAdsPopup = engine::Time::time;
    gameObject()->SetActive(false);
}

void AlertShowAdsPopup::Describe(engine::TypeBuilder<AlertShowAdsPopup>& t) {
    t.Field("_container", &AlertShowAdsPopup::_container);
    t.Field("_showAdsText", &AlertShowAdsPopup::_showAdsText);
    t.Method("OnOpen", &AlertShowAdsPopup::OnOpen);
    t.Method("OnClose", &AlertShowAdsPopup::OnClose);
}

}  // namespace game
