/*
 * Simulates a remote configuration service with three layers of values: defaults, fetched and
 * active. FetchAsync queues a task that AnswerFetch finishes, called by a driver or by a Sandbox
 * timer that reads a JSON file. Successful values wait in fetched_ until ActivateAsync moves them
 * to active_, so a fetch alone does not change what GetValue returns. Values are kept as text and
 * converted when read.
 */
#include "sdk/RemoteConfig.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ProcessReset.hpp"
#include "engine/Log.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

namespace remote_config {

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
        case LastFetchStatus::NoFetchYet:
            return "NoFetchYet";
    }
    return "?";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "?";
}

// Accepts five spellings in any letter case, so "YES" is true. Other text is false, including "
// true" with a leading space.
bool ConfigValue::BooleanValue() const {
    std::string t;
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t == "true" || t == "1" || t == "yes" || t == "y" || t == "on";
}

// The whole text has to be a decimal integer that fits: "42" gives 42, while "42px", "4.5", an
// empty text and an overflowing number give 0.
int64_t ConfigValue::LongValue() const {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc{} && p == text.data() + text.size() ? v : 0;
}

double ConfigValue::DoubleValue() const {
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "1.5x" consumes three of four
        // characters and is rejected here. Empty or out-of-range text throws and ends as 0.0 too.
        return used == text.size() ? v : 0.0;
    } catch (...) {
        return 0.0;
    }
}

// Turns a typed default into the text form in which remote values are held, so both go through the
// same ConfigValue conversions: true becomes "true" and 5 becomes "5".
std::string DefaultValue::Text() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else
                return fmt::format("{}", v);
        },
        value);
}

FetchAnswer FetchAnswer::Success(std::vector<std::pair<std::string, std::string>> values) {
    FetchAnswer a;
    a.values = std::move(values);
    return a;
}

FetchAnswer FetchAnswer::Failure(FetchFailureReason reason) {
    FetchAnswer a;
    a.outcome = TaskStatus::Faulted;
    a.status = LastFetchStatus::Failure;
    a.reason = reason;
    a.errors = {TaskError{"Remote config fetch failed", std::nullopt}};
    return a;
}

// Builds on Failure, then adds the end time and replaces the error with one that names throttling.
FetchAnswer FetchAnswer::Throttled(engine::DateTime until) {
    FetchAnswer a = Failure(FetchFailureReason::Throttled);
    a.throttledEndTime = until;
    a.errors = {TaskError{"Remote config fetch throttled", std::nullopt}};
    return a;
}

// The task ends as cancelled, without errors, yet the status is Failure, so AnswerFetch still
// records a failed fetch in info_.
FetchAnswer FetchAnswer::Cancelled() {
    FetchAnswer a;
    a.outcome = TaskStatus::Cancelled;
    a.status = LastFetchStatus::Failure;
    a.reason = FetchFailureReason::Error;
    return a;
}

}  // namespace remote_config

RemoteConfig& RemoteConfig::Instance() {
    detail::RegisterProcessReset();
    static RemoteConfig instance;
    return instance;
}

void RemoteConfig::Reset() {
    journal_.Clear();
    defaults_.clear();
    active_.clear();
    fetched_.reset();
    info_ = {};
    pendingFetches_.clear();
}

// Merges into the existing defaults: with a=1 and b=2 registered, passing b=3 and c=4 leaves a=1,
// b=3, c=4. A known key keeps its position, which Keys() relies on for its order. The returned
// task is already complete.
Task<void> RemoteConfig::SetDefaultsAsync(const Defaults& defaults) {
    Dispatch::Attach();
    std::vector<std::string> args;
    // Not a structured binding: clang 14 (the fuzz build) cannot capture one in the lambda.
    for (const auto& entry : defaults) {
        const std::string& key = entry.first;
        std::string text = entry.second.Text();
        args.push_back(key + "=" + text);
        auto it = std::find_if(defaults_.begin(), defaults_.end(), [&](auto& d) { return d.first == key; });
        if (it != defaults_.end())
            it->second = text;
        else
            defaults_.emplace_back(key, text);
    }
    journal_.Record("SetDefaultsAsync", args);
    Sandbox::Trace("RemoteConfig", fmt::format("{} defaults registered", defaults.size()));
    return Task<void>::FromResult();
}

// The expiration is journalled in seconds; a fetch is queued whatever its value, so overlapping
// calls wait as separate entries.
Task<void> RemoteConfig::FetchAsync(engine::TimeSpan cacheExpiration) {
    Dispatch::Attach();
    journal_.Record("FetchAsync", {fmt::format("{}", cacheExpiration.TotalSeconds())});
    TaskSource<void> source;
    pendingFetches_.push_back(source);
    if (Sandbox::IsEnabled()) {
        Dispatch::After(Sandbox::LoadDelay(), [] {
            auto& rc = Instance();
            // The failure setting and the content file are read when the timer fires, so changes
            // made after the request still count.
            rc.AnswerFetch(Sandbox::Settings().failFetch ? FetchAnswer::Failure(FetchFailureReason::Error)
                                                         : AnswerFromContent(Sandbox::ContentPath()));
        });
    }
    return source.GetTask();
}

// The swap happens within the call; just the task's result arrives later. It is true if fetched
// values were waiting, even if they equal the active ones, and false otherwise.
Task<bool> RemoteConfig::ActivateAsync() {
    Dispatch::Attach();
    journal_.Record("ActivateAsync");
    bool changed = fetched_.has_value();
    if (fetched_) {
        // Replaces the active set as a whole, so a key absent from the latest fetch falls back to
        // its default.
        active_ = std::move(*fetched_);
        // A moved-from optional still holds a value, so without this reset the next activation
        // would report a change and install the moved-from contents.
        fetched_.reset();
    }
    Sandbox::Trace("RemoteConfig", changed ? "fetched values activated" : "nothing to activate");
    TaskSource<bool> source;
    Dispatch::RaiseOffMain([source, changed]() mutable { source.SetResult(changed); });
    return source.GetTask();
}

// Defaults come first in registration order, then active keys that have no default, so a key in
// both layers appears once.
std::vector<std::string> RemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (auto& d : defaults_) keys.push_back(d.first);
    for (auto& a : active_)
        if (std::find(keys.begin(), keys.end(), a.first) == keys.end()) keys.push_back(a.first);
    return keys;
}

// An active value hides the default even when its text is empty. A key unknown to both layers
// gives empty text marked StaticValue, which converts to false or 0.
RemoteConfig::ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    for (auto& a : active_)
        if (a.first == key) return {a.second, ValueSource::RemoteValue};
    for (auto& d : defaults_)
        if (d.first == key) return {d.second, ValueSource::DefaultValue};
    return {"", ValueSource::StaticValue};
}

// Finishes the oldest waiting fetch. Returns false when none waits or the outcome is Pending.
bool RemoteConfig::AnswerFetch(const FetchAnswer& answer) {
    if (pendingFetches_.empty() || answer.outcome == TaskStatus::Pending) return false;
    TaskSource<void> source = pendingFetches_.front();
    pendingFetches_.erase(pendingFetches_.begin());
    info_.lastFetchStatus = answer.status;
    // The bookkeeping follows the status, not the task outcome; the two are separate fields, so a
    // driver can combine them freely.
    if (answer.status == LastFetchStatus::Success) {
        info_.fetchTime = engine::Clock::Current().Now();
        // Replaces values from an earlier fetch that were never activated. A failed fetch leaves
        // them waiting.
        fetched_ = answer.values;
    } else if (answer.status == LastFetchStatus::Failure) {
        info_.lastFetchFailureReason = answer.reason;
        if (answer.reason == FetchFailureReason::Throttled) info_.throttledEndTime = answer.throttledEndTime;
    }
    Sandbox::Trace("RemoteConfig", fmt::format("fetch {} with status {}{}", ToString(answer.outcome),
                                               remote_config::ToString(answer.status),
                                               answer.status == LastFetchStatus::Success
                                                   ? fmt::format(", {} values", answer.values.size())
                                                   : std::string()));
    // Comes last, so code continuing from the task sees the new info_ and can activate the values
    // at once.
    source.Finish(answer.outcome, answer.errors);
    return true;
}

// Reads RemoteConfig.json in the content directory into a fetch answer. A file that is missing,
// malformed or not an object at its top level becomes a failed fetch rather than an exception.
RemoteConfig::FetchAnswer RemoteConfig::AnswerFromContent(const std::string& contentPath) {
    std::string path = contentPath + "/RemoteConfig.json";
    std::ifstream in(path);
    if (!in) {
        engine::Log::Warning("[sdk] RemoteConfig: " + path + " not found; the fetch fails");
        return FetchAnswer::Failure(FetchFailureReason::Error);
    }
    // The false argument turns exceptions off; a syntax error yields a discarded value, tested
    // below. The ordered type keeps the keys in file order.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("[sdk] RemoteConfig: " + path + " is not a JSON object; the fetch fails");
        return FetchAnswer::Failure(FetchFailureReason::Error);
    }
    std::vector<std::pair<std::string, std::string>> values;
    for (auto& [key, value] : doc.items()) {
        // Strings are taken without the quotes that dump would add. For example {"a": 3, "b": "x",
        // "c": null} gives "3", "x" and an empty text; nested objects and arrays become compact
        // JSON text.
        if (value.is_string())
            values.emplace_back(key, value.get<std::string>());
        else if (value.is_null())
            values.emplace_back(key, "");
        else
            values.emplace_back(key, value.dump());  // true, false and numbers as their JSON text
    }
    return FetchAnswer::Success(std::move(values));
}

}  // namespace sdk
