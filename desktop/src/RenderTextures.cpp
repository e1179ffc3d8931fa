/*
 * Loads picture files as textures for one renderer and keeps every result, failures included,
 * until the cache is destroyed. The destructor destroys the textures, so the cache must go before
 * its renderer does.
 */
#include "desktop/RenderTextures.hpp"

#include <filesystem>

#include "desktop/Sdl.hpp"
#include "engine/Log.hpp"

namespace desktop {

TextureCache::TextureCache(SDL_Renderer* renderer, std::string contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)) {
    if ((Sdl().IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        engine::Log::Error(std::string("SDL_image cannot read PNG pictures: ") + Sdl().IMG_GetError());
    }
}

TextureCache::~TextureCache() {
    for (auto& [file, t] : textures_) {
        if (t) Sdl().SDL_DestroyTexture(t);
    }
    // No IMG_Quit: it is process-wide and not counted, and another cache may still be drawing.
}

SDL_Texture* TextureCache::Get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    std::string path = file;
    std::error_code ec;
    // The name as given wins; a relative one not found from the working directory is tried under
    // contentDir_. With `ec`, exists does not throw.
    if (!contentDir_.empty() && std::filesystem::path(file).is_relative() &&
        !std::filesystem::exists(file, ec)) {
        path = (std::filesystem::path(contentDir_) / file).string();
    }
    SDL_Texture* t = Sdl().IMG_LoadTexture(renderer_, path.c_str());
    if (t) {
        Sdl().SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    } else {
        engine::Log::Error("cannot load the picture '" + path + "': " + Sdl().IMG_GetError() +
                           "; drawing a placeholder instead");
    }
    // Keyed by the name asked for, not by the resolved path.
    textures_.emplace(file, t);
    return t;
}

}  // namespace desktop
