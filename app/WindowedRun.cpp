#include "WindowedRun.hpp"

#include <cstdio>

#include "desktop/Window.hpp"

namespace app {

int RunWindowed(Session& session, const WindowOptions& options) {
    const RunOptions& o = session.options();
    std::string error;
    std::unique_ptr<desktop::Window> window = desktop::Window::Open("Riddles", {o.width, o.height}, error);
    if (!window) {
        std::fprintf(stderr, "riddles: %s\n", error.c_str());
        return session.End(kNoWindow);
    }
    // The scene loads for the window's own size: the canvas scaler and the camera start from it.
    const desktop::PixelSize out = window->OutputSize();
    session.SetScreenSize(out.width, out.height);
    int rc = kPlayed;
    if (!session.Start(nullptr, rc)) return session.End(rc);

    desktop::DesktopLoop loop(*window, o.fps);
    loop.SetPaced(options.paced);
    for (const auto& shot : options.screenshots) loop.AddScreenshot(shot);
    desktop::LoopHooks hooks;
    hooks.step = [&](float dt) {
        if (options.beforeFrame) options.beforeFrame(session);
        return session.Step(dt);
    };
    hooks.finished = [&] { return session.Finished(); };
    hooks.time = [&] { return session.Time(); };
    hooks.focus = [&](bool focused, double away) { session.SetFocused(focused, away); };
    rc = loop.Run(hooks);
    for (const auto& shot : loop.Pending())
        std::fprintf(stderr, "riddles: the screenshot '%s' at %g s was not taken: the run ended at %.3f s\n",
                     shot.file.c_str(), shot.time, session.Time());
    const desktop::FrameStats& st = loop.stats();
    std::fprintf(stderr,
                 "riddles: %ld frames in the window; work per frame %.2f ms (longest %.2f ms), frame to "
                 "frame %.2f ms\n",
                 st.frames, st.meanWorkMs, st.maxWorkMs, st.meanFrameMs);
    rc = session.End(rc);
    window.reset();
    return rc;
}

}  // namespace app
