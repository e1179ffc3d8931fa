/*
 * Shows the loading container, waits out the fixed duration with a delayed call, then runs the
 * caller's continuation and hides the container.
 */
#include "game/UIController/Popup/LoadingScreen.hpp"

#include "engine/Registry.hpp"
#include "engine/TweenManager.hpp"
#include "game/Services/Bridge.hpp"

namespace game {

void LoadingScreen::Run(std::function<void()> onCompleteLoadingScreen) {
    if (container) container->SetActive(true);
    // The call fires seconds later, so it holds a reference it can test instead of a bare this.
    engine::Ref<LoadingScreen> self(this);
    engine::Tweens::DelayedCall(
        duration,
        [self, done = std::move(onCompleteLoadingScreen)] {
            if (Bridge* bridge = Bridge::Instance()) bridge->ShowFirstInterstitialAd();
            if (done) done();
            // Hidden last, so the container still covers the screen while the continuation runs.
            if (self && self->container) self->container->SetActive(false);
        },
        false);
}

void LoadingScreen::Describe(engine::TypeBuilder<LoadingScreen>& t) {
    t.Field("container", &LoadingScreen::container);
}

}  // namespace game
