#include "desktop/Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0'))
            error =
                "no display to open a window on: DISPLAY is not set (run with --headless, or under xvfb-run)";
        return nullptr;
    }
    // The usable desktop (without panels), less a margin for the window's frame.
    SDL_Rect usable{0, 0, 0, 0};
    PixelSize size = wanted;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const int margin = 48;
        size = FitInside(wanted, {usable.w - margin / 2, usable.h - margin});
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::OutputSize() const {
    PixelSize s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return WindowSize();
    return s;
}

PixelSize Window::WindowSize() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

}  // namespace desktop
