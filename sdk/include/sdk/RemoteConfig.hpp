#pragma once
// Simulator of the remote-configuration client: defaults registered in order, a fetch answered
// by the driver (or the sandbox) with a status and values, an activation that makes the fetched
// values current, the information on the last fetch, and the values with their source.
//
// SDK face (main thread): SetDefaultsAsync, FetchAsync, ActivateAsync, Info, Keys, GetValue.
// Driver face: AnswerFetch (with the FetchAnswer helpers), PendingFetches.
//
// Defaults where a real client is open:
//   - SetDefaultsAsync completes at once (its continuation still waits for the next frame);
//   - every fetch waits for an answer, whatever the cache expiration (which is recorded);
//   - ActivateAsync completes at once with whether fetched values were made current; while
//     Dispatch::SetOffMainThreadEvents is on it is completed from a worker thread;
//   - Keys lists the defaults in their registration order, then fetched keys that have no
//     default, in the order the answer gave them;
//   - BooleanValue is true for "true", "1", "yes", "y" and "on" (any case), false otherwise;
//     LongValue and DoubleValue give 0 for text that is not a number.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Clock.hpp"
#include "sdk/Journal.hpp"
#include "sdk/Task.hpp"

namespace sdk {

namespace remote_config {

enum class LastFetchStatus { Success, Failure, Pending, NoFetchYet };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };
const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

struct ConfigInfo {
    engine::DateTime fetchTime{};  // local time of the last successful fetch
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    engine::DateTime throttledEndTime{};
};

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::StaticValue;
    const std::string& StringValue() const { return text; }
    bool BooleanValue() const;
    int64_t LongValue() const;
    double DoubleValue() const;
};

// A default as registered: text, a boolean, a whole number or a double.
struct DefaultValue {
    std::variant<std::string, bool, int64_t, double> value;
    DefaultValue(std::string v) : value(std::move(v)) {}    // NOLINT: reads like the literal
    DefaultValue(const char* v) : value(std::string(v)) {}  // NOLINT
    DefaultValue(bool v) : value(v) {}                      // NOLINT
    DefaultValue(int v) : value(int64_t{v}) {}              // NOLINT
    DefaultValue(int64_t v) : value(v) {}                   // NOLINT
    DefaultValue(double v) : value(v) {}                    // NOLINT
    std::string Text() const;
};

// How the driver answers one fetch: the fetch task's outcome, the status that Info then
// reports, and, for a successful status, the fetched values.
struct FetchAnswer {
    TaskStatus outcome = TaskStatus::Completed;
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::Invalid;
    engine::DateTime throttledEndTime{};
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<TaskError> errors;  // for a faulted outcome

    static FetchAnswer Success(std::vector<std::pair<std::string, std::string>> values);
    // Faulted task, status Failure with the reason.
    static FetchAnswer Failure(FetchFailureReason reason = FetchFailureReason::Error);
    static FetchAnswer Throttled(engine::DateTime until);
    static FetchAnswer Cancelled();
};

}  // namespace remote_config

class RemoteConfig final {
public:
    using LastFetchStatus = remote_config::LastFetchStatus;
    using FetchFailureReason = remote_config::FetchFailureReason;
    using ValueSource = remote_config::ValueSource;
    using ConfigInfo = remote_config::ConfigInfo;
    using ConfigValue = remote_config::ConfigValue;
    using DefaultValue = remote_config::DefaultValue;
    using FetchAnswer = remote_config::FetchAnswer;
    using Defaults = std::vector<std::pair<std::string, DefaultValue>>;

    static RemoteConfig& Instance();
    void Reset();

    // ---- SDK face ----
    Task<void> SetDefaultsAsync(const Defaults& defaults);
    Task<void> FetchAsync(engine::TimeSpan cacheExpiration);
    Task<bool> ActivateAsync();
    ConfigInfo Info() const { return info_; }
    std::vector<std::string> Keys() const;
    ConfigValue GetValue(const std::string& key) const;

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    // Answers the oldest pending fetch; false when none is pending.
    bool AnswerFetch(const FetchAnswer& answer);
    int PendingFetches() const { return static_cast<int>(pendingFetches_.size()); }
    // The sandbox's answer: Success with the values of <content>/RemoteConfig.json, or a
    // Failure (logged) when the file is missing or is not a JSON object.
    static FetchAnswer AnswerFromContent(const std::string& contentPath);

    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

private:
    RemoteConfig() = default;
    Journal journal_;
    std::vector<std::pair<std::string, std::string>> defaults_;
    std::vector<std::pair<std::string, std::string>> active_;
    std::optional<std::vector<std::pair<std::string, std::string>>> fetched_;  // waiting for activation
    ConfigInfo info_;
    std::vector<TaskSource<void>> pendingFetches_;
};

}  // namespace sdk
