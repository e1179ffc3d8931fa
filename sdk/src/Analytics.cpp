/*
 * Keeps analytics calls in memory, where a driver can inspect and count them. Each event passes
 * through the journal, the stored list and the sandbox trace, in that order.
 */
#include "sdk/Analytics.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "ProcessReset.hpp"
#include "engine/Time.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

Analytics& Analytics::Instance() {
    detail::RegisterProcessReset();
    static Analytics instance;
    return instance;
}

void Analytics::Reset() {
    journal_.Clear();
    enabled_ = false;
    events_.clear();
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    journal_.Record("SetAnalyticsCollectionEnabled", {enabled ? "true" : "false"});
    enabled_ = enabled;
    Sandbox::Trace("Analytics", enabled ? "collection enabled" : "collection disabled");
}

void Analytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    std::vector<std::string> args{name};
    std::string text;
    for (auto& p : parameters) {
        // Strings are taken as they are and other value types go through fmt, so a parameter
        // "level" holding 3 becomes "level=3".
        std::string v = std::visit(
            [](const auto& x) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                    return x;
                else
                    return fmt::format("{}", x);
            },
            p.value);
        args.push_back(p.name + "=" + v);
        text += " " + p.name + "=" + v;
    }
    journal_.Record("LogEvent", args);
    // Events are stored even while collection is disabled; the flag saved with each one tells the
    // cases apart. The parameters are moved here, after their text forms have been built.
    events_.push_back({name, std::move(parameters), enabled_, engine::Time::timeAsDouble});
    Sandbox::Trace("Analytics", "event " + name + text);
}

int Analytics::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(events_.begin(), events_.end(), [&](auto& e) { return e.name == name; }));
}

}  // namespace sdk
