#pragma once
// Saving what has been drawn into the renderer's target so far (call it before presenting: the
// back buffer is undefined after SDL_RenderPresent).
#include <SDL.h>

#include <string>

namespace desktop {

// Writes a PNG, or a BMP when `file` ends in ".bmp". False, with the reason in `error`, when the
// pixels cannot be read or the file cannot be written; the file is then not left half written.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& file, std::string& error);

}  // namespace desktop
