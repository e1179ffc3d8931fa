#pragma once
// The game in its window: each frame reads the window's events (pointer, size, focus, close),
// steps the game by one fixed frame of game time, draws it and paces to the frame rate on the
// wall clock. The game's own start-up and frame stepping come in as hooks, so this library
// knows nothing above the engine.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/Window.hpp"
#include "engine/Math.hpp"

union SDL_Event;

namespace engine {
class Engine;
}

namespace desktop {

struct LoopHooks {
    // One game frame of `dt` seconds; anything but 0 ends the run with that exit code.
    std::function<int(float dt)> step;
    // The run has played to its end (its game seconds, or the game quit).
    std::function<bool()> finished;
    // Game seconds since the run began, after the last step.
    std::function<double()> time;
    // The window lost (false) or regained (true) the keyboard focus; `awaySeconds` of wall time
    // passed while it was away.
    std::function<void(bool focused, double awaySeconds)> focus;
    // Draws the frame the engine has just built into the window's renderer (the renderer is
    // cleared before and presented after).
    std::function<void()> draw;
    // Saves what was drawn this frame to `file`; false with the reason in `error`.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
};

struct ScreenshotRequest {
    double time = 0;
    std::string file;
};

struct FrameStats {
    long frames = 0;
    // Wall time of the work of a frame (events, game step, drawing, present), without the wait.
    double meanWorkMs = 0;
    double maxWorkMs = 0;
    // Wall time from one frame's start to the next one's.
    double meanFrameMs = 0;
};

class DesktopLoop {
public:
    DesktopLoop(Window& window, int fps);

    // Screenshots of the first frame at or after each time, in any order.
    void AddScreenshot(ScreenshotRequest request);
    // Off: frames run back to back (tests); on (the default): one frame per 1/fps wall seconds.
    void SetPaced(bool paced) { paced_ = paced; }

    // Runs until the hooks say the run is over, the step fails or the window is closed. Returns
    // the exit code: the step's, or 0; 7 when a screenshot could not be saved (after the run).
    int Run(const LoopHooks& hooks);
    // One turn of the loop, unpaced: the window's events, then (unless the game is paused) one
    // game step, drawn, screenshots due, presented. False when the run is over: the window was
    // closed, or the step failed with `rc`.
    bool Frame(const LoopHooks& hooks, int& rc);
    // Screenshots not taken because the run ended first.
    std::vector<ScreenshotRequest> Pending() const { return shots_; }
    const FrameStats& stats() const { return stats_; }

    // One window event: pointer to the engine's input queue, size to the engine's screen, focus
    // to the hook, close to the end of the run. Public for the tests.
    void Handle(const SDL_Event& event, const LoopHooks& hooks);
    bool closed() const { return closed_; }
    bool focused() const { return focused_; }

    // The window point (SDL's, top-left origin, in window units) in the engine's screen pixels
    // (bottom-left origin, in renderer pixels).
    engine::Vector2 ToScreen(float windowX, float windowY) const;

private:
    void FollowWindowSize();
    int TakeScreenshots(const LoopHooks& hooks);

    Window& window_;
    int fps_;
    bool paced_ = true;
    bool closed_ = false;
    bool focused_ = true;
    std::chrono::steady_clock::time_point awaySince_{};
    std::optional<long long> finger_;  // the one touch that is the pointer (multi-touch is off)
    std::vector<ScreenshotRequest> shots_;
    int shotRc_ = 0;
    double workMs_ = 0;
    FrameStats stats_;
};

}  // namespace desktop
