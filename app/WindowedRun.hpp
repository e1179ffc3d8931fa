#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Session.hpp"
#include "desktop/DesktopLoop.hpp"
#include "desktop/Sdl.hpp"
#include "desktop/Window.hpp"

namespace desktop {
class Renderer;
}

namespace app {

struct WindowOptions {
    std::vector<desktop::ScreenshotRequest> screenshots;
    bool paced = true;  // off in tests and benchmarks: frames back to back
    // Run before and after each frame's step (tests push window events and read the frame).
    std::function<void(Session&, desktop::Window&)> beforeStep;
    std::function<void(Session&, desktop::Window&)> afterStep;
    // The SDL libraries the window is drawn with, opened when the window is.
    desktop::SdlLibraries libraries;
};

// The session played in a window: the window (the game's screen follows its size), the draw
// list drawn into it, the sound, and the loop that ties them to the session's frames.
class WindowedGame {
public:
    // Opens the window and starts the session in it (drawing and sound set up before the scene
    // loads). nullptr with the exit code in `rc` and the reason on stderr: kNoWindow when the SDL
    // libraries cannot be loaded or there is no display, or the session's own start-up failures.
    static std::unique_ptr<WindowedGame> Open(Session& session, WindowOptions options, int& rc);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Plays until the run ends or the window is closed; reports screenshots left untaken and the
    // frame figures on stderr. Returns the exit code (the session is not ended).
    int Run();
    // One frame, unpaced (see DesktopLoop::Frame).
    bool Frame(int& rc) { return loop_->Frame(hooks_, rc); }
    desktop::Window& window() { return *window_; }
    desktop::DesktopLoop& loop() { return *loop_; }

private:
    WindowedGame(Session& session, WindowOptions options);

    Session& session_;
    WindowOptions options_;
    std::unique_ptr<desktop::Window> window_;
    // Its textures belong to the window's renderer: it goes before the window does.
    std::unique_ptr<desktop::Renderer> renderer_;
    std::unique_ptr<desktop::DesktopLoop> loop_;
    desktop::LoopHooks hooks_;
};

// Opens the window, plays, and ends the session: the exit code of the run.
int RunWindowed(Session& session, const WindowOptions& options);

}  // namespace app
