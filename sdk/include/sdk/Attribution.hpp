#pragma once
// Simulator of the attribution client: ad revenue records, events with a token (and optional
// revenue), and the device's push token. A recorder.
#include <optional>
#include <string>
#include <vector>

#include "sdk/Journal.hpp"

namespace sdk {

namespace attribution {
struct AdRevenue {
    explicit AdRevenue(std::string source_ = {}) : source(std::move(source_)) {}
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
};
struct Event {
    explicit Event(std::string token = {}) : eventToken(std::move(token)) {}
    std::string eventToken;
    std::optional<double> revenue;
    std::string currency;
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
};
}  // namespace attribution

class Attribution final {
public:
    using AdRevenue = attribution::AdRevenue;
    using Event = attribution::Event;

    static Attribution& Instance();
    void Reset();

    // ---- SDK face ----
    void TrackAdRevenue(const AdRevenue& record);
    // An event with an empty token is refused: journalled and logged, never recorded.
    void TrackEvent(const Event& event);
    void SetPushToken(const std::string& token);

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    const std::vector<AdRevenue>& AdRevenues() const { return adRevenues_; }
    const std::vector<Event>& Events() const { return events_; }
    const std::optional<std::string>& PushToken() const { return pushToken_; }
    int RefusedEvents() const { return refusedEvents_; }

    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

private:
    Attribution() = default;
    Journal journal_;
    std::vector<AdRevenue> adRevenues_;
    std::vector<Event> events_;
    std::optional<std::string> pushToken_;
    int refusedEvents_ = 0;
};

}  // namespace sdk
