#pragma once
// The reward shown on a wheel piece and its grant. A Skin piece holds its shop item in an offer
// icon (`unlockItem`) from one grant to the next; the other types hold none.
#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopUnlockItem;

enum class RewardType { Coin = 0, Hint = 1, Skip = 2, Skin = 3, NoAds1Day = 4 };

const char* RewardTypeName(RewardType type);

class RewardSpin final : public engine::Behaviour {
public:
    RewardType rewardType = RewardType::Coin;
    int amount = 0;
    engine::Ref<engine::Image> imageReward;
    engine::Ref<ShopUnlockItem> unlockItem;
    bool claimed = true;

    // What the result panel shows.
    engine::AssetPtr<engine::Sprite> spriteReward() const;

    // Seconds between a non-coin grant and its completion (scaled time).
    static constexpr float grantWait = 1.0f;

    void Start() override;

    // Draws the next spin item once the last one was granted.
    void Refresh();
    // Grants the reward; `callback` runs when the coins have landed, or 1 s later for the
    // others. A Skin piece without an item pays nothing (logged) and still completes.
    void Rewarded(Callback callback);

    static void Describe(engine::TypeBuilder<RewardSpin>& t);

private:
    // Takes the picture and drops a non-Skin piece's icon, once, before the first use.
    void Prepare();
    bool started_ = false;
};

}  // namespace game
