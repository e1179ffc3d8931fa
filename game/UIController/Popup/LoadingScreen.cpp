#include "game/UIController/Popup/LoadingScreen.hpp"

#include <utility>

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/Services/Bridge.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void LoadingScreen::Start() {
    if (engine::Image* bar = slider.Get()) bar->fillAmount = 0.0f;
}

void LoadingScreen::Run(std::function<void()> onCompleteLoadingScreen) {
    if (container) container->SetActive(true);
    engine::Ref<LoadingScreen> self(this);
    auto finish = [self, done = std::move(onCompleteLoadingScreen)] {
        if (Bridge* bridge = Bridge::Instance()) bridge->ShowFirstInterstitialAd();
        if (done) done();
        if (LoadingScreen* s = self.Get()) {
            if (s->container) s->container->SetActive(false);
        }
    };
    engine::Image* bar = slider.Get();
    if (!bar) {
        // Without its bar the screen still hands over when the bar would have filled.
        engine::Log::Error("LoadingScreen: no slider; the game starts after the loading time");
        TaskUtil::Delay(duration, finish);
        return;
    }
    auto fill = engine::DOFillAmount(bar, 1.0f, duration);
    if (animationCurve.keys.empty()) {
        fill.SetEase(engine::Ease::Linear);
    } else {
        fill.SetEase(animationCurve);
    }
    fill.OnComplete(finish);
}

void LoadingScreen::Describe(engine::TypeBuilder<LoadingScreen>& t) {
    t.Field("container", &LoadingScreen::container);
    t.Field("slider", &LoadingScreen::slider);
    t.Field("animationCurve", &LoadingScreen::animationCurve);
}

}  // namespace game
