#pragma once
// The free-item popup, offered 0.5 s after the start of level 3, 8, 13, ...: a random locked item
// that the player takes for a rewarded advertisement or declines. Nothing opens when no locked
// item of the advertisement unlock type is left. The decline button grows in after 2.5 s.
#include "engine/CanvasGroup.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopItem;

class ShopUnlockPopup final : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> _container;
    engine::Ref<engine::SceneObject> btnLoseIt;
    engine::Ref<engine::Image> itemImg;
    engine::Ref<ShopItem> item;

    static constexpr float fadeDuration = 0.5f;
    static constexpr float loseItDelay = 2.5f;
    static constexpr float loseItGrow = 0.5f;

    void OnOpen();
    void SetUpItem(ShopItem* offered);
    void OnClickGetItBtn();
    void OnClose();

    static void Describe(engine::TypeBuilder<ShopUnlockPopup>& t);
};

}  // namespace game
