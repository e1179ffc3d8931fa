#include "desktop/Window.hpp"

#include <algorithm>
#include <cstdlib>

#include "desktop/Sdl.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// The leak checker of the sanitizer builds looks at our own memory only. D-Bus (which SDL opens
// for the screen saver and input methods) keeps a block for the life of the process, even in a
// program that only opens and closes a window.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {
// Mesa's GL driver keeps its one-time state in its own globals and is unloaded when the window
// closes, after which the leak checker sees that state as lost. Kept loaded, it stays reachable.
void KeepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "/dri/") != nullptr)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
}  // namespace
#else
namespace {
void KeepGlDriversLoaded() {}
}  // namespace
#endif

namespace desktop {

PixelSize FitInside(PixelSize wanted, PixelSize room) {
    if (wanted.width <= 0 || wanted.height <= 0) return wanted;
    if (room.width <= 0 || room.height <= 0) return wanted;
    if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
    // Scale by the tighter side; never below one pixel.
    const double scale = std::min(static_cast<double>(room.width) / wanted.width,
                                  static_cast<double>(room.height) / wanted.height);
    return {std::max(1, static_cast<int>(wanted.width * scale)),
            std::max(1, static_cast<int>(wanted.height * scale))};
}

std::unique_ptr<Window> Window::Open(const std::string& title, PixelSize wanted, std::string& error) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool noDisplay =
        (display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0');
    const std::string noDisplayText =
        "no display to open a window on: DISPLAY is not set (run with --headless, or under xvfb-run)";
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = noDisplay ? noDisplayText
                          : std::string("no display to open a window on: ") + Sdl().SDL_GetError();
        return nullptr;
    }
    // Without a display SDL settles for its invisible drivers: a window nobody sees is no window,
    // unless they were asked for by name (SDL_VIDEODRIVER, as the tests do).
    const std::string driver = Sdl().SDL_GetCurrentVideoDriver() ? Sdl().SDL_GetCurrentVideoDriver() : "";
    const char* asked = Sdl().SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        error = noDisplay ? noDisplayText
                          : "no display to open a window on (SDL found only its '" + driver + "' driver)";
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The usable desktop (without panels), less a margin for the window's frame.
    SDL_Rect usable{0, 0, 0, 0};
    PixelSize size = wanted;
    if (Sdl().SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const int margin = 48;
        size = FitInside(wanted, {usable.w - margin / 2, usable.h - margin});
    }
    SDL_Window* window =
        Sdl().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + Sdl().SDL_GetError();
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = Sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = Sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = std::string("cannot draw into the window: ") + Sdl().SDL_GetError();
        Sdl().SDL_DestroyWindow(window);
        Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Sdl().SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    KeepGlDriversLoaded();
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::~Window() {
    Sdl().SDL_DestroyRenderer(renderer_);
    Sdl().SDL_DestroyWindow(window_);
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out shuts SDL down whole, which also lets go of its D-Bus connection.
    if (Sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) Sdl().SDL_Quit();
}

PixelSize Window::OutputSize() const {
    PixelSize s;
    if (Sdl().SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return WindowSize();
    return s;
}

PixelSize Window::WindowSize() const {
    PixelSize s;
    Sdl().SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

}  // namespace desktop
