/*
 * Passes a screen's requests to show or hide the cross-promotion panel on to the bridge, and does
 * nothing while there is no bridge instance.
 */
#include "game/Services/CrossAdsEvent.hpp"

#include "game/Services/Bridge.hpp"

namespace game {

void CrossAdsEvent::ShowCrossAds() {
    // 0.5f is the delay in seconds.
    if (Bridge* bridge = Bridge::Instance()) bridge->ShowCrossAds(container.Get(), scale, 0.5f);
}

void CrossAdsEvent::HideCrossAds() {
    if (Bridge* bridge = Bridge::Instance()) bridge->HideCrossAds(container.Get());
}

void CrossAdsEvent::Describe(engine::TypeBuilder<CrossAdsEvent>& t) {
    t.Field("container", &CrossAdsEvent::container);
    t.Field("scale", &CrossAdsEvent::scale);
    t.Method("ShowCrossAds", &CrossAdsEvent::ShowCrossAds);
    t.Method("HideCrossAds", &CrossAdsEvent::HideCrossAds);
}

}  // namespace game
