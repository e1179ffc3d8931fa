#pragma once
// One run of the game, shared by the headless loop and the desktop window: it checks the inputs,
// opens the saved game, starts the outside services' sandbox, builds the engine and loads the
// game scene, and steps one frame at a time. Each loop only decides when the next frame runs and
// what it shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Clock.hpp"
#include "engine/Core.hpp"
#include "engine/Log.hpp"
#include "engine/PointerScript.hpp"

namespace game {
class RunTrace;
}

namespace app {

// Exit codes of `riddles` (see the README).
enum ExitCode : int {
    kPlayed = 0,
    kBadCommandLine = 2,
    kScriptMissedObject = 3,
    kNoScene = 4,
    kSavedGameUnusable = 5,
    kNoWindow = 6,
};

struct RunOptions {
    double seconds = 20.0;
    int fps = 60;
    uint64_t seed = 0;
    std::string dataDir = "save";
    std::string contentDir;  // empty: $RIDDLES_CONTENT, ./content, or next to the executable
    int width = 1080;
    int height = 1920;
    std::string scriptFile;
    bool dumpPrefs = false;
    bool verbose = false;
    bool trace = false;  // the run told as a story beside the log (game::RunTrace)
};

class FrameLog;

class Session {
public:
    // Checks what the command line names (the script, the content folder, the data folder)
    // without touching the saved game; nullptr with the exit code in `rc` and the reason on
    // stderr.
    static std::unique_ptr<Session> Prepare(RunOptions options, const char* argv0, int& rc);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const RunOptions& options() const { return options_; }
    const std::string& contentDir() const { return content_; }

    // The screen the scene loads for; a window sets its own size here before Start.
    void SetScreenSize(int width, int height);
    // Opens the saved game, starts the services' sandbox, builds the engine and loads the scene.
    // `beforeScene` runs on the new engine before the scene loads (the desktop installs its
    // audio backend there, so that sounds started while loading are heard). False with the exit
    // code in `rc` and the reason on stderr.
    bool Start(const std::function<void(engine::Engine&)>& beforeScene, int& rc);
    engine::Engine& engine() { return *engine_; }

    // One frame of `dt` game seconds: the script's pointer events for it, the device clock, the
    // engine's tick, then the log. kPlayed to go on, or the code the run ends with.
    int Step(float dt);
    // The run has played its game seconds, or the game asked to quit.
    bool Finished() const;
    // Game seconds since the run began (what --seconds, scripts and screenshots count).
    double Time() const;
    float FrameSeconds() const { return 1.0f / static_cast<float>(options_.fps); }

    // The window lost or regained the focus: the application pauses or resumes (reaching the
    // components' pause handlers) and the advertisement network hears the app state change,
    // as a phone's would. `awaySeconds` of wall time passed while away move the device clock.
    void SetFocused(bool focused, double awaySeconds = 0);

    // Destroys the engine, saves and flushes the log; prints the store when asked. Returns rc.
    int End(int rc);

private:
    explicit Session(RunOptions options);

    RunOptions options_;
    std::string content_;
    std::optional<engine::PointerScript> script_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<FrameLog> log_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::RunTrace> trace_;  // attached to engine_, so it goes first
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace app
