#pragma once
// Every full-screen ad a simulated network puts on screen, whichever network shows it and
// however its adapter asked: one event for an observer outside the services (the runner's
// trace) that follows the ads a run showed without subscribing to each network's own events.
// Raised when the ad plays through, on the thread that plays it (the main thread in the sandbox
// and in driver tests), before the network's own displayed event.
#include <string>

#include "sdk/EventSource.hpp"

namespace sdk {

struct ShownAd {
    std::string network;  // the simulator: "MediationA", "MediationB", "BackupNetwork", "BannerNetwork"
    std::string format;   // "Interstitial", "Rewarded", "AppOpen"; empty where only a placement names it
    std::string unit;     // the ad unit or placement asked for; empty when the show named none
};

// Process-wide; sdk::ResetAll drops its subscribers.
EventSource<const ShownAd&>& AdShown();

}  // namespace sdk
