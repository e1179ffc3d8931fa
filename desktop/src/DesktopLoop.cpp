/*
 * Drives the game in its window, one fixed step per frame. Run calls Frame until the window
 * closes, the finished hook says so or a step returns a nonzero code, and sleeps between frames
 * when pacing is on. Frame first passes pending SDL events to Handle, then steps, draws, saves due
 * screenshots and presents, with the game's own work reached through the hooks. Handle queues
 * pointer input for the engine and sets the closed and focused flags that decide whether Frame
 * goes on.
 */
#include "desktop/DesktopLoop.hpp"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "desktop/Sdl.hpp"
#include "engine/Input.hpp"
#include "engine/Screen.hpp"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

// At least 1, so the divisions by fps_ in Frame and Run stay finite.
DesktopLoop::DesktopLoop(Window& window, int fps) : window_(window), fps_(std::max(1, fps)) {}

void DesktopLoop::AddScreenshot(ScreenshotRequest request) {
    shots_.push_back(std::move(request));
    // TakeScreenshots looks only at the front, so the list must stay ordered by time. The stable
    // sort keeps requests for the same time in the order they were added.
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.time < b.time; });
}

// Scales window units to output pixels and flips y, so that it grows upward from the bottom. With
// an 800x600 window and a 1600x1200 output, (100, 50) becomes (200, 1100).
engine::Vector2 DesktopLoop::ToScreen(float windowX, float windowY) const {
    const PixelSize win = window_.WindowSize();
    const PixelSize out = window_.OutputSize();
    const float sx = win.width > 0 ? static_cast<float>(out.width) / static_cast<float>(win.width) : 1.0f;
    const float sy = win.height > 0 ? static_cast<float>(out.height) / static_cast<float>(win.height) : 1.0f;
    return {windowX * sx, static_cast<float>(out.height) - windowY * sy};
}

void DesktopLoop::FollowWindowSize() {
    const PixelSize out = window_.OutputSize();
    // An output with no area leaves the last screen size in place.
    if (out.width > 0 && out.height > 0 &&
        (out.width != engine::Screen::width || out.height != engine::Screen::height))
        engine::Screen::SetSize(out.width, out.height);
}

void DesktopLoop::Handle(const SDL_Event& event, const LoopHooks& hooks) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    FollowWindowSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A repeated focus-lost event neither restarts the time away nor calls the
                    // hook twice.
                    if (focused_) {
                        focused_ = false;
                        awaySince_ = Clock::now();
                        if (hooks.focus) hooks.focus(false, 0);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!focused_) {
                        focused_ = true;
                        const double away = std::chrono::duration<double>(Clock::now() - awaySince_).count();
                        if (hooks.focus) hooks.focus(true, away);
                    }
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                default:
                    break;
            }
            break;
        // The mouse is the pointer; SDL's mouse events made up from touches are left out, the
        // touches themselves are read below.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                engine::Input::QueuePress(
                    ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                engine::Input::QueueRelease(
                    ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                engine::Input::QueueMove(
                    ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        // One finger is the pointer: a second finger down while the first is held is ignored.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const long long id = static_cast<long long>(f.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // Leaves the switch, so the extra finger queues nothing; its later moves and
                // release fail the id test below.
                if (finger_) break;
                finger_ = id;
            } else if (!finger_ || *finger_ != id) {
                break;
            }
            const PixelSize win = window_.WindowSize();
            // SDL reports touches as fractions of the window, so they are brought to window units
            // before ToScreen. In an 800x600 window, (0.5, 0.25) becomes (400, 150).
            const engine::Vector2 p =
                ToScreen(f.x * static_cast<float>(win.width), f.y * static_cast<float>(win.height));
            if (event.type == SDL_FINGERDOWN) engine::Input::QueuePress(p);
            if (event.type == SDL_FINGERMOTION) engine::Input::QueueMove(p);
            if (event.type == SDL_FINGERUP) {
                engine::Input::QueueRelease(p);
                finger_.reset();
            }
            break;
        }
        default:
            break;
    }
}

int DesktopLoop::TakeScreenshots(const LoopHooks& hooks) {
    int rc = 0;
    // Without a time hook only requests for time 0 or earlier come due.
    const double now = hooks.time ? hooks.time() : 0;
    // A frame's time carries rounding from summing its steps: a screenshot asked for at 2.0 is
    // taken on the frame stamped 1.9999999.
    while (!shots_.empty() && shots_.front().time <= now + 1e-6) {
        const ScreenshotRequest shot = shots_.front();
        // Removed before the attempt, so a failed screenshot is reported once and not retried on
        // each later frame.
        shots_.erase(shots_.begin());
        std::string error;
        if (!hooks.screenshot || !hooks.screenshot(shot.file, error)) {
            std::fprintf(stderr, "riddles: cannot save the screenshot '%s': %s\n", shot.file.c_str(),
                         hooks.screenshot ? error.c_str() : "no screenshots in this window");
            rc = 7;
        }
    }
    return rc;
}

// False ends the loop, with rc nonzero only if the step failed. True with an unchanged frame count
// tells Run that the window was unfocused.
bool DesktopLoop::Frame(const LoopHooks& hooks, int& rc) {
    rc = 0;
    const Clock::time_point start = Clock::now();
    SDL_Event event;
    while (Sdl().SDL_PollEvent(&event)) Handle(event, hooks);
    // Tested after all pending events are handled, so a close request ends the loop without
    // another step.
    if (closed_) return false;
    if (!focused_) {
        // Paused, as a phone's game is in the background: no frames until the focus returns.
        if (Sdl().SDL_WaitEventTimeout(&event, 100)) Handle(event, hooks);
        return !closed_;
    }
    rc = hooks.step ? hooks.step(1.0f / static_cast<float>(fps_)) : 0;
    if (rc != 0) return false;
    SDL_Renderer* r = window_.renderer();
    Sdl().SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    Sdl().SDL_RenderClear(r);
    if (hooks.draw) hooks.draw();
    // Comes before the present because SDL does not keep the back buffer's contents after it. A
    // failure is remembered for Run's result and the game goes on.
    if (int s = TakeScreenshots(hooks); s != 0) shotRc_ = s;
    Sdl().SDL_RenderPresent(r);

    // Covers events, step, drawing and present, but not the sleep in Run.
    const double ms = MsBetween(start, Clock::now());
    ++stats_.frames;
    workMs_ += ms;
    stats_.meanWorkMs = workMs_ / static_cast<double>(stats_.frames);
    stats_.maxWorkMs = std::max(stats_.maxWorkMs, ms);
    return true;
}

int DesktopLoop::Run(const LoopHooks& hooks) {
    FollowWindowSize();
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
    int rc = 0;
    Clock::time_point deadline = Clock::now();
    Clock::time_point lastStart{};
    long intervals = 0;
    while (!closed_ && !(hooks.finished && hooks.finished())) {
        const Clock::time_point start = Clock::now();
        const long before = stats_.frames;
        if (!Frame(hooks, rc)) break;
        if (stats_.frames == before) {
            // Paused: a pause is no frame, and the frames after it start on time again.
            deadline = Clock::now();
            // The zero time marks that there is no previous frame, which keeps the pause out of
            // the mean interval.
            lastStart = {};
            continue;
        }
        // From one stepped frame's start to the next one's.
        if (lastStart != Clock::time_point{}) {
            ++intervals;
            // Running mean without a stored sum: after one interval of 16 ms, a second of 18 ms
            // gives 16 + (18 - 16) / 2 = 17.
            stats_.meanFrameMs +=
                (MsBetween(lastStart, start) - stats_.meanFrameMs) / static_cast<double>(intervals);
        }
        lastStart = start;
        if (paced_) {
            // The game steps on fixed frames like the runner; a frame that ran late pushes the
            // later ones back instead of running a burst to catch up.
            deadline += period;
            const Clock::time_point now = Clock::now();
            // While the lag is within four periods, about 67 ms at 60 fps, the deadline stays and
            // sleep_until returns at once if it has passed. Beyond that the schedule restarts from
            // now.
            if (deadline < now - 4 * period) deadline = now;
            std::this_thread::sleep_until(deadline);
        }
    }
    // A failed step's code takes precedence over a failed screenshot's.
    return rc != 0 ? rc : shotRc_;
}

}  // namespace desktop
