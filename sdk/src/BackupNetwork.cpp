/*
 * Simulates an ad network in which initialisation, loads and shows are started by the SDK face and
 * finished by the driver face. With the sandbox enabled, the starting calls schedule the finishing
 * ones through Dispatch; otherwise the driver has to make them. State is kept per placement in
 * units_, which holds the listeners waiting for a load and the single listener of a show.
 * Initialisation must have completed before a load or a show can be accepted, and one show at a
 * time is allowed across all placements.
 */
#include "sdk/BackupNetwork.hpp"

#include <fmt/format.h>

#include "ProcessReset.hpp"
#include "engine/Guard.hpp"
#include "sdk/AdShows.hpp"
#include "sdk/Dispatch.hpp"
#include "sdk/Sandbox.hpp"

namespace sdk {

namespace {
constexpr const char* kWho = "BackupNetwork";

// Runs one listener member under engine::Guarded, with `what` as its label. An unset member is
// skipped, so a listener may fill in just the callbacks it needs.
template <class F, class... A>
void Call(const char* what, const F& f, A&&... args) {
    if (f) engine::Guarded(what, [&] { f(std::forward<A>(args)...); });
}
}  // namespace

const char* backup::ToString(InitializationError e) {
    switch (e) {
        case InitializationError::Unknown:
            return "UNKNOWN";
        case InitializationError::InternalError:
            return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case InitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    // Reached by a value that no case names. With no default label, compilers can warn when a new
    // enumerator is not handled above.
    return "?";
}

const char* backup::ToString(LoadError e) {
    switch (e) {
        case LoadError::Unknown:
            return "UNKNOWN";
        case LoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case LoadError::InternalError:
            return "INTERNAL_ERROR";
        case LoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::Timeout:
            return "TIMEOUT";
    }
    return "?";
}

const char* backup::ToString(ShowError e) {
    switch (e) {
        case ShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case ShowError::NotReady:
            return "NOT_READY";
        case ShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case ShowError::NoConnection:
            return "NO_CONNECTION";
        case ShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case ShowError::InternalError:
            return "INTERNAL_ERROR";
        case ShowError::Timeout:
            return "TIMEOUT";
    }
    return "?";
}

const char* backup::ToString(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Completed:
            return "COMPLETED";
        case ShowCompletionState::Unknown:
            return "UNKNOWN";
    }
    return "?";
}

BackupNetwork& BackupNetwork::Instance() {
    detail::RegisterProcessReset();
    static BackupNetwork instance;
    return instance;
}

// Dropping the units also drops their waiting listeners and any running show. The driver calls
// then return false for a placement until it is loaded or shown again.
void BackupNetwork::Reset() {
    journal_.Clear();
    supported_ = true;
    initStarted_ = initialized_ = false;
    gameId_.clear();
    testMode_ = false;
    initListener_ = {};
    units_.clear();
}

// ---- SDK face ----

bool BackupNetwork::IsSupported() const {
    return supported_;
}

void BackupNetwork::Initialize(const std::string& gameId, bool testMode, InitializationListener listener) {
    Dispatch::Attach();
    journal_.Record("Initialize", {gameId, testMode ? "true" : "false"});
    // A repeated call, during initialisation or after its success, is journaled, but its listener
    // is dropped and the first game id and mode stay.
    if (initStarted_ || initialized_) return;
    initStarted_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    initListener_ = std::move(listener);
    if (Sandbox::IsEnabled())
        Dispatch::After(Sandbox::Settings().initDelay, [] { Instance().CompleteInit(); });
}

void BackupNetwork::Load(const std::string& placementId, LoadListener listener) {
    Dispatch::Attach();
    journal_.Record("Load", {placementId});
    if (!initialized_) {
        std::string message = "Ads SDK is not initialized: cannot load " + placementId;
        Sandbox::Trace(
            kWho, fmt::format("{} failed to load: {}", placementId, ToString(LoadError::InitializeFailed)));
        // The refusal reaches the listener inside the Load call itself, and no unit is created for
        // the placement.
        Call("BackupNetwork load listener", listener.OnAdFailedToLoad, placementId,
             LoadError::InitializeFailed, message);
        return;
    }
    Unit& u = units_[placementId];
    // Queued before BeginLoad, so a call that starts no load of its own still has its listener in
    // the list that FillLoad or FailLoad empties. Two Loads of one placement followed by one
    // FillLoad give two OnAdLoaded calls, in the order of the Loads.
    u.waiting.push_back(std::move(listener));
    if (!u.BeginLoad()) return;  // joins
    if (Sandbox::IsEnabled()) ScheduleSandboxFill(placementId);
}

void BackupNetwork::Show(const std::string& placementId, ShowListener listener) {
    Dispatch::Attach();
    journal_.Record("Show", {placementId});
    bool anotherShowing = false;
    // The scan includes the requested placement, so showing it again while it is on screen reports
    // AlreadyShowing rather than NotReady.
    for (auto& [id, unit] : units_) anotherShowing = anotherShowing || unit.showing.has_value();
    Unit& u = units_[placementId];
    // NotReady is the default that remains when BeginShow refuses. The checks below run from the
    // widest cause to the narrowest: initialisation, another show, then this unit.
    ShowError error = ShowError::NotReady;
    std::string message = "Placement " + placementId + " is not ready";
    if (!initialized_) {
        error = ShowError::NotInitialized;
        message = "Ads SDK is not initialized";
    } else if (anotherShowing) {
        error = ShowError::AlreadyShowing;
        message = "An ad is already showing";
    } else if (u.BeginShow()) {
        // Kept in the unit until PlayThrough or FailShow takes it.
        u.shower = std::move(listener);
        if (Sandbox::IsEnabled()) Dispatch::After(0, [placementId] { Instance().PlayThrough(placementId); });
        return;
    }
    Sandbox::Trace(kWho, fmt::format("{} show failed: {}", placementId, ToString(error)));
    // A refused show is reported directly from this call, unlike the outcome of an accepted one,
    // which goes through Dispatch::RaiseOffMain.
    Call("BackupNetwork show listener", listener.OnShowFailure, placementId, error, message);
}

// ---- Driver face ----

bool BackupNetwork::CompleteInit() {
    if (!initStarted_ || initialized_) return false;
    // Set before the listener runs, so OnInitializationComplete can already call Load and have it
    // accepted.
    initialized_ = true;
    initStarted_ = false;
    auto listener = initListener_;
    Sandbox::Trace(kWho, "initialization complete");
    Call("BackupNetwork initialization listener", listener.OnInitializationComplete);
    return true;
}

bool BackupNetwork::FailInit(InitializationError error, const std::string& message) {
    if (!initStarted_ || initialized_) return false;
    initStarted_ = false;  // a later Initialize may try again
    // A copy, because the failure callback may call Initialize again, which replaces initListener_
    // while the old callback is still running.
    auto listener = initListener_;
    Sandbox::Trace(kWho, fmt::format("initialization failed: {} - {}", ToString(error), message));
    Call("BackupNetwork initialization listener", listener.OnInitializationFailed, error, message);
    return true;
}

bool BackupNetwork::FillLoad(const std::string& placementId) {
    auto it = units_.find(placementId);
    if (it == units_.end() || !it->second.loading) return false;
    it->second.Fill({});
    // The list is taken out before any listener runs. A listener that loads the same placement
    // again is then queued for the next answer and does not change the list being walked.
    auto waiting = std::move(it->second.waiting);
    it->second.waiting.clear();
    Sandbox::Trace(kWho, fmt::format("{} loaded", placementId));
    for (auto& l : waiting) Call("BackupNetwork load listener", l.OnAdLoaded, placementId);
    return true;
}

bool BackupNetwork::FailLoad(const std::string& placementId, LoadError error, const std::string& message) {
    auto it = units_.find(placementId);
    if (it == units_.end() || !it->second.loading) return false;
    // The unit leaves its loading state before the listeners are told, so a retry made from
    // OnAdFailedToLoad does not meet the load that has just failed.
    it->second.Fail();
    auto waiting = std::move(it->second.waiting);
    it->second.waiting.clear();
    Sandbox::Trace(kWho, fmt::format("{} failed to load: {} - {}", placementId, ToString(error), message));
    for (auto& l : waiting)
        Call("BackupNetwork load listener", l.OnAdFailedToLoad, placementId, error, message);
    return true;
}

// Plays an accepted show from start to completion in one call. The unit is released first, then
// AdShown is raised on the calling thread, and the listener's start, optional click and completion
// are handed together to RaiseOffMain, which keeps them in that order. Returns false when the
// placement is not showing.
bool BackupNetwork::PlayThrough(const std::string& placementId, PlayOptions options) {
    auto it = units_.find(placementId);
    if (it == units_.end() || !it->second.showing) return false;
    ShowListener l = it->second.shower;
    it->second.EndShow();
    it->second.shower = {};
    Sandbox::Trace(kWho, fmt::format("{} show started", placementId));
    AdShown().Raise({kWho, "", placementId});
    if (options.click) Sandbox::Trace(kWho, fmt::format("{} clicked", placementId));
    Sandbox::Trace(kWho, fmt::format("{} show complete: {}", placementId, ToString(options.state)));
    // Everything is captured by value, so the callbacks depend neither on the unit, whose shower
    // is already cleared, nor on the caller's arguments.
    Dispatch::RaiseOffMain([l, placementId, options] {
        Call("BackupNetwork show listener", l.OnShowStart, placementId);
        if (options.click) Call("BackupNetwork show listener", l.OnShowClick, placementId);
        Call("BackupNetwork show listener", l.OnShowComplete, placementId, options.state);
    });
    return true;
}

// Ends a show that Show had accepted, without raising AdShown. The unit is released before the
// listener hears of the failure, so the placement no longer blocks other shows.
bool BackupNetwork::FailShow(const std::string& placementId, ShowError error, const std::string& message) {
    auto it = units_.find(placementId);
    if (it == units_.end() || !it->second.showing) return false;
    ShowListener l = it->second.shower;
    it->second.EndShow();
    it->second.shower = {};
    Sandbox::Trace(kWho, fmt::format("{} show failed: {} - {}", placementId, ToString(error), message));
    Dispatch::RaiseOffMain([l, placementId, error, message] {
        Call("BackupNetwork show listener", l.OnShowFailure, placementId, error, message);
    });
    return true;
}

UnitState BackupNetwork::State(const std::string& placementId) const {
    // A lookup with find, so that asking about an unknown placement does not create a unit for it.
    auto it = units_.find(placementId);
    return it == units_.end() ? UnitState::Empty : it->second.State();
}

int BackupNetwork::WaitingLoadListeners(const std::string& placementId) const {
    auto it = units_.find(placementId);
    return it == units_.end() ? 0 : static_cast<int>(it->second.waiting.size());
}

void BackupNetwork::ScheduleSandboxFill(const std::string& placementId) {
    // The sequence number ties the timer to the load that started it. When the timer fires, the
    // unit is looked up again and filled only if it still answers to that number, so a late timer
    // does not fill a newer load.
    uint64_t seq = units_[placementId].loadSeq;
    Dispatch::After(Sandbox::LoadDelay(), [placementId, seq] {
        auto& n = Instance();
        auto it = n.units_.find(placementId);
        if (it == n.units_.end() || !it->second.Answers(seq)) return;
        n.FillLoad(placementId);
    });
}

}  // namespace sdk
