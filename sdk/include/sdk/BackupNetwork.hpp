#pragma once
// Simulator of the backup ad network with placements: whether it is supported and initialised,
// an initialisation with a game id, a test-mode switch and a listener, and per placement a load
// and a show, each with its own listener. A listener is a set of callbacks (capture handles,
// never raw pointers to components: the SDK keeps them until it answers).
//
// SDK face (main thread): IsSupported, IsInitialized, Initialize, Load, Show.
// Driver face: CompleteInit/FailInit, FillLoad/FailLoad, PlayThrough (start, click, complete
// with Skipped/Completed/Unknown), FailShow, SetSupported.
//
// Defaults where a real SDK is open:
//   - a load before the SDK is initialised cannot be performed: it fails at once, from Load,
//     with LoadError::InitializeFailed (the adapters rely on a failure report here);
//   - a load while loading joins it: every listener waiting hears the one answer;
//   - a load while ready keeps the old ad until the result (a failure leaves it empty);
//   - a show consumes the ad; a show with nothing ready fails at once with ShowError::NotReady,
//     and one while another placement shows with ShowError::AlreadyShowing;
//   - the show follow-ups raised by the driver (start, click, complete, failure) come from a
//     worker thread while Dispatch::SetOffMainThreadEvents is on; everything else from the
//     calling thread.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sdk/Common.hpp"
#include "sdk/Journal.hpp"
#include "sdk/SimUnit.hpp"

namespace sdk {

namespace backup {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Timeout
};
enum class ShowCompletionState { Skipped, Completed, Unknown };
const char* ToString(InitializationError e);
const char* ToString(LoadError e);
const char* ToString(ShowError e);
const char* ToString(ShowCompletionState s);

struct InitializationListener {
    std::function<void()> OnInitializationComplete;
    std::function<void(InitializationError, const std::string& message)> OnInitializationFailed;
};
struct LoadListener {
    std::function<void(const std::string& placementId)> OnAdLoaded;
    std::function<void(const std::string& placementId, LoadError, const std::string& message)>
        OnAdFailedToLoad;
};
struct ShowListener {
    std::function<void(const std::string& placementId, ShowError, const std::string& message)> OnShowFailure;
    std::function<void(const std::string& placementId)> OnShowStart;
    std::function<void(const std::string& placementId)> OnShowClick;
    std::function<void(const std::string& placementId, ShowCompletionState)> OnShowComplete;
};

struct PlayOptions {
    ShowCompletionState state = ShowCompletionState::Completed;
    bool click = false;
};

}  // namespace backup

class BackupNetwork final {
public:
    using InitializationError = backup::InitializationError;
    using LoadError = backup::LoadError;
    using ShowError = backup::ShowError;
    using ShowCompletionState = backup::ShowCompletionState;
    using InitializationListener = backup::InitializationListener;
    using LoadListener = backup::LoadListener;
    using ShowListener = backup::ShowListener;
    using PlayOptions = backup::PlayOptions;

    static BackupNetwork& Instance();
    void Reset();

    // ---- SDK face ----
    bool IsSupported() const;
    bool IsInitialized() const { return initialized_; }
    void Initialize(const std::string& gameId, bool testMode, InitializationListener listener);
    void Load(const std::string& placementId, LoadListener listener);
    void Show(const std::string& placementId, ShowListener listener);

    // ---- Driver face ----
    const Journal& journal() const { return journal_; }
    void SetSupported(bool supported) { supported_ = supported; }
    bool CompleteInit();
    bool FailInit(InitializationError error = InitializationError::InternalError,
                  const std::string& message = "Initialization failed");
    bool FillLoad(const std::string& placementId);
    bool FailLoad(const std::string& placementId, LoadError error = LoadError::NoFill,
                  const std::string& message = "No fill");
    // start, (click), complete with the given state; false when the placement is not showing.
    bool PlayThrough(const std::string& placementId, PlayOptions options = {});
    bool FailShow(const std::string& placementId, ShowError error = ShowError::VideoPlayerError,
                  const std::string& message = "Video player error");
    UnitState State(const std::string& placementId) const;
    int WaitingLoadListeners(const std::string& placementId) const;
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

    BackupNetwork(const BackupNetwork&) = delete;
    BackupNetwork& operator=(const BackupNetwork&) = delete;

private:
    BackupNetwork() = default;
    // A placement carries nothing but its state.
    struct Unit : SimUnit<std::monostate> {
        std::vector<LoadListener> waiting;
        ShowListener shower;
    };
    void ScheduleSandboxFill(const std::string& placementId);

    Journal journal_;
    bool supported_ = true;
    bool initStarted_ = false;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    InitializationListener initListener_;
    std::map<std::string, Unit> units_;
};

}  // namespace sdk
