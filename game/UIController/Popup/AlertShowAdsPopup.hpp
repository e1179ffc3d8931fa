#pragma once
// The countdown notice before an advertisement: opened by the level when its interval has
// passed and an interstitial is ready, it counts 3, 2, 1 on scaled game time, then requests an
// interstitial that ignores the minimum interval and closes. Its closing restarts the interval.
#include "engine/CanvasGroup.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/Text.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class AlertShowAdsPopup final : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> _container;
    engine::Ref<engine::Text> _showAdsText;
    bool IsOpen = false;
    engine::RoutineHandle coDelayShowAds;

    void OnOpen();
    void OnClose();

    static void Describe(engine::TypeBuilder<AlertShowAdsPopup>& t);

private:
    engine::Routine DelayShowAds();
};

}  // namespace game
