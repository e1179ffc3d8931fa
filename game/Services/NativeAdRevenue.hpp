#pragma once
// The screens and levels drive their native-ad holders themselves (not through the bridge):
// each reports its holder's revenue to the advertisement manager and fetches an ad.
namespace sdk {
class NativeAdHolder;
}

namespace game {

struct NativeAdRevenue {
    // Adds the manager's revenue report as a handler of the holder's paid event, then fetches.
    // Nothing for a null holder.
    static void HookAndFetch(sdk::NativeAdHolder* holder);
};

}  // namespace game
