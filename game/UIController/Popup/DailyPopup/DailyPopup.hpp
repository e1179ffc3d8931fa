#pragma once
// The daily-reward popup: the track, the badge on the main menu's daily button (shown while a
// day can be claimed) and a free-item offer.
#include "engine/CanvasGroup.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DailyRewardController;
class ShopUnlockItem;

class DailyPopup final : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> _container;
    engine::Ref<game::DailyRewardController> DailyRewardController;
    engine::Ref<engine::SceneObject> _btnNotification;
    engine::Ref<ShopUnlockItem> _unlockRandomItem;

    static constexpr float fadeDuration = 0.5f;

    void OnOpen();
    void OnClose();
    void CheckReward();
    void ShowHideNotification();

    static void Describe(engine::TypeBuilder<DailyPopup>& t);
};

}  // namespace game
