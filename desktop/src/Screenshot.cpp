#include "desktop/Screenshot.hpp"

#include <SDL_image.h>

#include <cstdio>
#include <memory>

namespace desktop {

namespace {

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
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("no picture to save: ") + (renderer ? SDL_GetError() : "no renderer");
        return false;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!shot) {
        error = std::string("cannot hold a ") + std::to_string(w) + "x" + std::to_string(h) +
                " picture: " + SDL_GetError();
        return false;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        error = std::string("cannot read the frame's pixels: ") + SDL_GetError();
        return false;
    }
    // Written beside the target and renamed over it, so a failed write leaves no broken picture.
    const std::string part = file + ".part";
    const bool bmp = EndsWith(file, ".bmp");
    const int rc = bmp ? SDL_SaveBMP(shot.get(), part.c_str()) : IMG_SavePNG(shot.get(), part.c_str());
    if (rc != 0) {
        error = "cannot write '" + file + "': " + SDL_GetError();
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
