#pragma once
// Simulator of the service clients' dependency check: a task that ends with a status.
// SDK face: CheckAndFixDependenciesAsync. Driver face: Answer (every pending check).
// The sandbox answers Available after its init delay.
#include "sdk/Journal.hpp"
#include "sdk/Task.hpp"

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

class Dependencies final {
public:
    static Dependencies& Instance();
    void Reset();

    // ---- SDK face ----
    Task<DependencyStatus> CheckAndFixDependenciesAsync();

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    // Completes every pending check with the status; how many were answered.
    int Answer(DependencyStatus status);
    // Faults or cancels every pending check instead.
    int Fail(TaskStatus outcome, std::vector<TaskError> errors = {});
    int PendingChecks() const { return static_cast<int>(pending_.size()); }

    Dependencies(const Dependencies&) = delete;
    Dependencies& operator=(const Dependencies&) = delete;

private:
    Dependencies() = default;
    Journal journal_;
    std::vector<TaskSource<DependencyStatus>> pending_;
};

}  // namespace sdk
