/*
 * Hands out a task for each dependency check and keeps its source in a pending list until an
 * answer comes. Answer completes the waiting checks with a status, Fail ends them as faulted or
 * cancelled, and both empty the list. With the sandbox on, a check also schedules its own answer
 * through Dispatch; otherwise it waits for a call to one of the two.
 */
#include "sdk/Dependencies.hpp"

#include "ProcessReset.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "?";
}

Dependencies& Dependencies::Instance() {
    detail::RegisterProcessReset();
    static Dependencies instance;
    return instance;
}

void Dependencies::Reset() {
    journal_.Clear();
    pending_.clear();
}

Task<DependencyStatus> Dependencies::CheckAndFixDependenciesAsync() {
    Dispatch::Attach();
    journal_.Record("CheckAndFixDependenciesAsync");
    TaskSource<DependencyStatus> source;
    // The listed copy and the local source must stand for the same task, since the caller gets the
    // local one's.
    pending_.push_back(source);
    // One answer settles the whole list: if two checks are waiting when the first timer fires, it
    // answers both, and the second timer finds nothing and returns 0.
    if (Sandbox::IsEnabled())
        Dispatch::After(Sandbox::Settings().initDelay, [] {
            Instance().Answer(Sandbox::Settings().failDependencyCheck ? DependencyStatus::UnavailableOther
                                                                      : DependencyStatus::Available);
        });
    return source.GetTask();
}

int Dependencies::Answer(DependencyStatus status) {
    // The list is emptied before results go out, so a check asked for meanwhile waits for the next
    // answer.
    auto answering = std::move(pending_);
    pending_.clear();
    if (!answering.empty()) Sandbox::Trace("Dependencies", std::string("check answered ") + ToString(status));
    for (auto& s : answering) s.SetResult(status);
    return static_cast<int>(answering.size());
}

int Dependencies::Fail(TaskStatus outcome, std::vector<TaskError> errors) {
    // Any other outcome leaves the checks pending.
    if (outcome != TaskStatus::Faulted && outcome != TaskStatus::Cancelled) return 0;
    auto answering = std::move(pending_);
    pending_.clear();
    for (auto& s : answering) s.Finish(outcome, errors);
    return static_cast<int>(answering.size());
}

}  // namespace sdk
