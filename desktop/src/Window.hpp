#pragma once
// The game's window: portrait, scaled to fit the desktop, resizable, with its renderer. It owns
// SDL's video subsystem for as long as it lives.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace desktop {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The largest size of `wanted`'s shape that fits in `room`; `wanted` itself when it fits.
PixelSize FitInside(PixelSize wanted, PixelSize room);

class Window {
public:
    // Opens a window of `wanted` pixels, or smaller in the same shape where the desktop's usable
    // area is smaller. nullptr with the reason in `error` when there is no display or no window
    // can be made.
    static std::unique_ptr<Window> Open(const std::string& title, PixelSize wanted, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // What the renderer draws into, in pixels (larger than the window's size on a high-density
    // display).
    PixelSize OutputSize() const;
    PixelSize WindowSize() const;

private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace desktop
