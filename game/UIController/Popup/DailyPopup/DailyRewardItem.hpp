#pragma once
// One day of the daily track: what it gives, its claim button and its three looks (claimable or
// claimed today, the tick of today's claim, a future day). A day that gives an item draws a
// random locked advertisement item on its first refresh and keeps it until the app ends.
#include "engine/Button.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DailyRewardController;
class ShopItem;

class DailyRewardItem final : public engine::Behaviour {
public:
    int day = 0;
    int _hintAmount = 0;
    int _skipAmount = 0;
    int _coinAmount = 0;
    bool _rewardSkin = false;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _availableClaimObj;
    engine::Ref<engine::SceneObject> _tickClaimedObj;
    engine::Ref<engine::SceneObject> _unavailableClaimObj;
    engine::Ref<engine::SceneObject> _rewardSkinObj;
    engine::Ref<engine::Image> _skinImage;
    engine::Ref<ShopItem> _shopItem;
    int _availableReward = 0;
    int _lastReward = 0;

    bool CanClaim() const { return day == _availableReward && day != _lastReward; }

    void UpdateUI();
    // The claim button. Pays only once the claim is stored; a refused claim pays nothing.
    void ClaimPrize();
    void ClaimPrizeWhenClose();

    static void Describe(engine::TypeBuilder<DailyRewardItem>& t);

private:
    static DailyRewardController* Controller();
};

}  // namespace game
