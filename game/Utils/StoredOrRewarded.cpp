/*
 * Spends a stored unit when there is one and otherwise requests a rewarded ad through the bridge.
 */
#include "game/Utils/StoredOrRewarded.hpp"

#include "game/Services/Bridge.hpp"

namespace game {

StoredOrRewarded::PaidWith StoredOrRewarded::Pay() const {
    if (stored > 0) {
        if (spendOne) spendOne();
        if (onStored) onStored();
        return PaidWith::Stored;
    }
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return PaidWith::Nothing;
    // Captures a copy of the callback, so the request does not depend on this object.
    bridge->ShowRewardedAd([granted = onRewarded] {
        if (granted) granted();
    });
    return PaidWith::RewardedAd;
}

}  // namespace game
