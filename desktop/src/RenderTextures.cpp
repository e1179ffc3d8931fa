#include "desktop/RenderTextures.hpp"

#include <SDL_image.h>

#include "engine/Log.hpp"

namespace desktop {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        engine::Log::Error(std::string("SDL_image cannot read PNG pictures: ") + IMG_GetError());
    }
}

TextureCache::~TextureCache() {
    for (auto& [file, t] : textures_) {
        if (t) SDL_DestroyTexture(t);
    }
    // No IMG_Quit: it is process-wide and not counted, and another cache may still be drawing.
}

SDL_Texture* TextureCache::Get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    SDL_Texture* t = IMG_LoadTexture(renderer_, file.c_str());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else {
        engine::Log::Error("cannot load the picture '" + file + "': " + IMG_GetError() +
                           "; drawing a placeholder instead");
    }
    textures_.emplace(file, t);
    return t;
}

}  // namespace desktop
