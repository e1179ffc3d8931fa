/*
 * Records ad revenue, events and the push token given to an attribution client, each in the
 * journal first and then in its own field. An event without a token is journaled and counted as
 * refused, but never stored.
 */
#include "sdk/Attribution.hpp"

#include <fmt/format.h>

#include "ProcessReset.hpp"
#include "engine/Log.hpp"
#include "sdk/Common.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

Attribution& Attribution::Instance() {
    detail::RegisterProcessReset();
    static Attribution instance;
    return instance;
}

void Attribution::Reset() {
    journal_.Clear();
    adRevenues_.clear();
    events_.clear();
    pushToken_.reset();
    refusedEvents_ = 0;
}

void Attribution::TrackAdRevenue(const AdRevenue& r) {
    // Six fixed decimals keep small amounts readable and comparable as text: 0.0125 becomes
    // "0.012500".
    std::string amount = fmt::format("{:.6f}", r.revenue);
    journal_.Record("TrackAdRevenue", {r.source, amount, r.currency, r.adRevenueNetwork, r.adRevenueUnit,
                                       r.adRevenuePlacement});
    adRevenues_.push_back(r);
    Sandbox::Trace("Attribution", fmt::format("ad revenue {} {} {} from {}", r.source, amount, r.currency,
                                              r.adRevenueNetwork));
}

void Attribution::TrackEvent(const Event& e) {
    // A missing revenue gives no amount text, while a revenue of zero gives "0.000000".
    std::string amount = e.revenue ? fmt::format("{:.6f}", *e.revenue) : std::string();
    journal_.Record("TrackEvent", {e.eventToken, amount, e.currency});
    // A real client drops an event without its token and says so.
    if (e.eventToken.empty()) {
        ++refusedEvents_;
        engine::Log::Error("[sdk] Attribution: event refused: missing event token");
        return;
    }
    events_.push_back(e);
    Sandbox::Trace("Attribution",
                   "event " + e.eventToken + (e.revenue ? " " + amount + " " + e.currency : std::string()));
}

void Attribution::SetPushToken(const std::string& token) {
    journal_.Record("SetPushToken", {token});
    pushToken_ = token;
    // The journal and pushToken_ hold the full token; the trace gets only what ShortSecret
    // returns.
    Sandbox::Trace("Attribution", "push token " + ShortSecret(token));
}

}  // namespace sdk
