/*
 * Provides the process-wide event that the ad network simulators raise for a shown ad.
 */
#include "sdk/AdShows.hpp"

#include "ProcessReset.hpp"

namespace sdk {

EventSource<const ShownAd&>& AdShown() {
    detail::RegisterProcessReset();
    static EventSource<const ShownAd&> event{"ad shown"};
    return event;
}

}  // namespace sdk
