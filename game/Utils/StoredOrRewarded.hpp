#pragma once
// One shared step for "spend one stored, or else watch a rewarded advertisement": the in-level
// hint, skip and power-up buttons pay this way, and so will every other spot that lets the player
// use a stored unit or watch an ad instead (grid unlock, win extras, wheel, coin shop, rooms).
//
//   StoredOrRewarded{.stored = LocalStorage::Hint(),
//                    .spendOne = [] { UIController::Instance->OnHintChanged(-1); },
//                    .onStored = [] { GameController::Instance->UseHint(); },
//                    .onRewarded = [] { if (auto* gc = GameController::Instance.Get()) gc->UseHint(); }}
//       .Pay();
//
// With a unit stored, `spendOne` then `onStored` run at once, in that order, and no ad is asked
// for. With none, the bridge is asked for a rewarded ad ("Show Rewarded Ad") and `onRewarded`
// runs when the ad grants its reward: frames later, or never (no ad ready, closed early). It may
// outlive the caller, so it captures Refs, never `this`, and re-checks what may have changed
// meanwhile (the level may have ended). Nothing runs twice; a missing callback is skipped.
// Callers check their own guards (blocked clicks, running fades) before paying.
#include <functional>

namespace game {

struct StoredOrRewarded {
    enum class PaidWith { Stored, RewardedAd, Nothing };

    int stored = 0;  // units held now
    std::function<void()> spendOne;
    std::function<void()> onStored;
    std::function<void()> onRewarded;

    // Stored: spent and granted; RewardedAd: an ad was asked for; Nothing: none stored and no
    // bridge to ask (the application is quitting).
    PaidWith Pay() const;
};

}  // namespace game
