/*
 * Ties a native-ad holder's paid event to the advertisement manager before the holder fetches.
 */
#include "game/Services/NativeAdRevenue.hpp"

#include "engine/Ref.hpp"
#include "sdk/NativeAds.hpp"
#include "services/AdsManager/AdsManager.hpp"

namespace game {

void NativeAdRevenue::HookAndFetch(sdk::NativeAdHolder* holder) {
    if (!holder) return;
    engine::Ref<TORVEXA::AdsManager> ads(TORVEXA::AdsManager::Instance());
    // The captured Ref makes the handler do nothing once the manager is gone.
    holder->OnAdPaid.Subscribe([ads](const sdk::AdValue& value) {
        if (TORVEXA::AdsManager* manager = ads.Get()) manager->ImmersiveAdsHandleAdPaidEvent(value);
    });
    holder->Fetch();
}

}  // namespace game
