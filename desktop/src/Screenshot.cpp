/*
 * Copies the renderer's current target into a surface in memory and writes it out under a
 * temporary name, which becomes the real file as the last step. Each failing step fills `error`
 * and returns early.
 */
#include "desktop/Screenshot.hpp"

#include <cstdio>
#include <memory>

#include "desktop/Sdl.hpp"

namespace desktop {

namespace {

// Only `s` is lowered, so `suffix` must be given in lower case: "A.BMP" ends with ".bmp".
bool EndsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    if (s.size() < x.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        char c = s[s.size() - x.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != x[i]) return false;
    }
    return true;
}

}  // namespace

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& file, std::string& error) {
    int w = 0, h = 0;
    if (!renderer || Sdl().SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("no picture to save: ") + (renderer ? Sdl().SDL_GetError() : "no renderer");
        return false;
    }
    // The deleter is the bound SDL_FreeSurface, so every return below frees the surface.
    std::unique_ptr<SDL_Surface, decltype(Sdl().SDL_FreeSurface)> shot(
        Sdl().SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), Sdl().SDL_FreeSurface);
    if (!shot) {
        error = std::string("cannot hold a ") + std::to_string(w) + "x" + std::to_string(h) +
                " picture: " + Sdl().SDL_GetError();
        return false;
    }
    // Same pixel format and pitch as the surface, so the rows land where the savers expect them.
    if (Sdl().SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) !=
        0) {
        error = std::string("cannot read the frame's pixels: ") + Sdl().SDL_GetError();
        return false;
    }
    // Written beside the target and renamed over it, so a failed write leaves no broken picture.
    const std::string part = file + ".part";
    const bool bmp = EndsWith(file, ".bmp");
    // The last argument, 1, has SDL close the stream after writing, before the rename below.
    const int rc = bmp ? Sdl().SDL_SaveBMP_RW(shot.get(), Sdl().SDL_RWFromFile(part.c_str(), "wb"), 1)
                       : Sdl().IMG_SavePNG(shot.get(), part.c_str());
    if (rc != 0) {
        error = "cannot write '" + file + "': " + Sdl().SDL_GetError();
        std::remove(part.c_str());
        return false;
    }
    if (std::rename(part.c_str(), file.c_str()) != 0) {
        error = "cannot write '" + file + "'";
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
