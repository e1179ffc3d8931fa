#include "sdk/Attribution.hpp"

#include <fmt/format.h>

#include "sdk/Sandbox.hpp"

namespace sdk {

Attribution& Attribution::Instance() {
    static Attribution instance;
    return instance;
}

void Attribution::Reset() {
    journal_.Clear();
    adRevenues_.clear();
    events_.clear();
    pushToken_.reset();
}

void Attribution::TrackAdRevenue(const AdRevenue& r) {
    std::string amount = fmt::format("{:.6f}", r.revenue);
    journal_.Record("TrackAdRevenue", {r.source, amount, r.currency, r.adRevenueNetwork, r.adRevenueUnit,
                                       r.adRevenuePlacement});
    adRevenues_.push_back(r);
    Sandbox::Trace("Attribution", fmt::format("ad revenue {} {} {} from {}", r.source, amount, r.currency,
                                              r.adRevenueNetwork));
}

void Attribution::TrackEvent(const Event& e) {
    std::string amount = e.revenue ? fmt::format("{:.6f}", *e.revenue) : std::string();
    journal_.Record("TrackEvent", {e.eventToken, amount, e.currency});
    events_.push_back(e);
    Sandbox::Trace("Attribution",
                   "event " + e.eventToken + (e.revenue ? " " + amount + " " + e.currency : std::string()));
}

void Attribution::SetPushToken(const std::string& token) {
    journal_.Record("SetPushToken", {token});
    pushToken_ = token;
    Sandbox::Trace("Attribution", "push token " + token);
}

}  // namespace sdk
