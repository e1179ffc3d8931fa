#pragma once
// The coin shop: a free pack of 50 coins for each rewarded advertisement, flown from the pack to
// the counter. It has no state of its own; the close button waits for coins in flight.
#include "engine/CanvasGroup.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopCoinPopup final : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> _container;
    engine::Ref<engine::SceneObject> _coinAdsObj;

    static constexpr int freeCoins = 50;
    static constexpr float fadeDuration = 0.5f;

    // Does nothing while the popup is already open.
    void OnOpen();
    void OnClickClose();
    void OnClose();
    void OnClickFreeAds();

    static void Describe(engine::TypeBuilder<ShopCoinPopup>& t);
};

}  // namespace game
