#pragma once
#include <vector>

#include "Session.hpp"
#include "desktop/DesktopLoop.hpp"

namespace app {

struct WindowOptions {
    std::vector<desktop::ScreenshotRequest> screenshots;
    bool paced = true;  // off in tests: frames back to back
    // Runs before each frame's step (tests push window events here).
    std::function<void(Session&)> beforeFrame;
};

// Opens the window (the screen follows its size), starts the session in it with sound, and plays
// until the run ends or the window is closed. kNoWindow, with the reason on stderr, when there
// is no display. Returns the exit code; the session is ended.
int RunWindowed(Session& session, const WindowOptions& options);

}  // namespace app
