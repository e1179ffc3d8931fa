#pragma once
// Simulator of the analytics client: a collection switch and events with ordered, typed
// parameters. A recorder: the driver face reads what was logged.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "sdk/Journal.hpp"

namespace sdk {

namespace analytics {
struct Parameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}

    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsLong() const { return std::holds_alternative<int64_t>(value); }
    bool IsDouble() const { return std::holds_alternative<double>(value); }
    bool operator==(const Parameter&) const = default;
};
struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;
    bool collectionEnabled = false;  // the switch when the event was logged
    double time = 0;                 // scaled game time
};
}  // namespace analytics

class Analytics final {
public:
    using Parameter = analytics::Parameter;
    using LoggedEvent = analytics::LoggedEvent;

    static Analytics& Instance();
    void Reset();

    // ---- SDK face ----
    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, std::vector<Parameter> parameters);

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    bool CollectionEnabled() const { return enabled_; }
    const std::vector<LoggedEvent>& Events() const { return events_; }
    int Count(const std::string& name) const;

    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

private:
    Analytics() = default;
    Journal journal_;
    bool enabled_ = false;
    std::vector<LoggedEvent> events_;
};

}  // namespace sdk
