#pragma once
// The countdown notice before an advertisement. Placeholder until the popups are built:
// opening marks it open and switches its own object on (the countdown, its interstitial and
// its closing come with the popup).
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class AlertShowAdsPopup final : public engine::Behaviour {
public:
    bool IsOpen = false;

    void OnOpen();

    static void Describe(engine::TypeBuilder<AlertShowAdsPopup>& t);
};

}  // namespace game
