/*
 * Plays a session in an SDL window by giving the desktop loop a set of hooks that call back into
 * the session and the renderer. Open has to succeed before Run, because it creates the window,
 * starts the session at that window's size and fills the hooks. The hooks share one heap-allocated
 * game object, which must outlive the loop's run. RunWindowed joins the steps and ends the session
 * whether or not opening worked.
 */
#include "WindowedRun.hpp"

#include <cstdio>

#include "desktop/AudioMixer.hpp"
#include "desktop/Render.hpp"
#include "desktop/Screenshot.hpp"
#include "engine/DrawList.hpp"

namespace app {

std::unique_ptr<WindowedGame> WindowedGame::Open(Session& session, WindowOptions options, int& rc) {
    std::unique_ptr<WindowedGame> game(new WindowedGame(session, std::move(options)));
    const RunOptions& o = session.options();
    std::string error;
    if (!desktop::LoadSdl(game->options_.libraries, error)) {
        std::fprintf(stderr,
                     "riddles: cannot open a window: %s; run with --headless, or install SDL 2 with its ttf, "
                     "image and mixer libraries\n",
                     error.c_str());
        rc = kNoWindow;
        return nullptr;
    }
    game->window_ = desktop::Window::Open("Riddles", {o.width, o.height}, error);
    if (!game->window_) {
        std::fprintf(stderr, "riddles: %s\n", error.c_str());
        rc = kNoWindow;
        return nullptr;
    }
    // The scene loads for the window's own size: the canvas scaler and the camera start from it.
    const desktop::PixelSize out = game->window_->OutputSize();
    session.SetScreenSize(out.width, out.height);
    // Drawing and sound are set up on the new engine before the scene loads, so that what the
    // scene does while loading is drawn and heard.
    const auto beforeScene = [&session](engine::Engine& eng) {
        eng.Get<engine::DrawListStage>().SetEnabled(true);
        desktop::InstallMixerAudio(eng, session.contentDir());
    };
    // Returning here destroys the window but leaves the session un-ended; RunWindowed passes the
    // code to End.
    if (!session.Start(beforeScene, rc)) return nullptr;
    game->renderer_ = std::make_unique<desktop::Renderer>(game->window_->renderer(), session.contentDir());

    game->loop_ = std::make_unique<desktop::DesktopLoop>(*game->window_, o.fps);
    game->loop_->SetPaced(game->options_.paced);
    for (const auto& shot : game->options_.screenshots) game->loop_->AddScreenshot(shot);
    // The hooks capture the heap object, not the local unique_ptr, so they stay valid once
    // ownership moves to the caller.
    WindowedGame& g = *game;
    desktop::LoopHooks& hooks = game->hooks_;
    hooks.step = [&g](float dt) {
        if (g.options_.beforeStep) g.options_.beforeStep(g.session_, *g.window_);
        const int stepped = g.session_.Step(dt);
        // Runs even when the step returned a failure code, which is handed on only afterwards.
        if (g.options_.afterStep) g.options_.afterStep(g.session_, *g.window_);
        return stepped;
    };
    hooks.finished = [&g] { return g.session_.Finished(); };
    hooks.time = [&g] { return g.session_.Time(); };
    hooks.focus = [&g](bool focused, double away) { g.session_.SetFocused(focused, away); };
    // Looks the draw list up through the engine on each call, so it must not run after the
    // session's End has destroyed the engine.
    hooks.draw = [&g] { g.renderer_->Draw(g.session_.engine().Get<engine::DrawListStage>().list()); };
    hooks.screenshot = [&g](const std::string& file, std::string& shotError) {
        return desktop::SaveScreenshot(g.window_->renderer(), file, shotError);
    };
    rc = kPlayed;
    return game;
}

WindowedGame::WindowedGame(Session& session, WindowOptions options)
    : session_(session), options_(std::move(options)) {}

// Defined here, where Renderer is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
WindowedGame::~WindowedGame() = default;

int WindowedGame::Run() {
    const int rc = loop_->Run(hooks_);
    // Untaken screenshots are reported without changing the exit code: a request for 5 s in a
    // window closed at 3 s prints both times, and rc stays as the loop returned it.
    for (const auto& shot : loop_->Pending())
        std::fprintf(stderr, "riddles: the screenshot '%s' at %g s was not taken: the run ended at %.3f s\n",
                     shot.file.c_str(), shot.time, session_.Time());
    const desktop::FrameStats& st = loop_->stats();
    std::fprintf(stderr,
                 "riddles: %ld frames in the window; work per frame %.2f ms (longest %.2f ms), frame to "
                 "frame %.2f ms\n",
                 st.frames, st.meanWorkMs, st.maxWorkMs, st.meanFrameMs);
    return rc;
}

int RunWindowed(Session& session, const WindowOptions& options) {
    int rc = kPlayed;
    std::unique_ptr<WindowedGame> game = WindowedGame::Open(session, options, rc);
    if (!game) return session.End(rc);
    rc = game->Run();
    // The engine (and the sound it holds) goes first, then the window.
    rc = session.End(rc);
    game.reset();
    return rc;
}

}  // namespace app
