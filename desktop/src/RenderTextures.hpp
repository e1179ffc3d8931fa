#pragma once
// Pictures from files (PNG through SDL2_image), loaded on first use and kept for the renderer's
// life: the content holds some hundreds of small sprites, so nothing is evicted. A file that fails
// to load is reported once and remembered, and its sprite is drawn as a placeholder.
#include <SDL.h>

#include <string>
#include <unordered_map>

namespace desktop {

class TextureCache {
public:
    // `contentDir`: where a relative file is looked for when it is not found as given.
    TextureCache(SDL_Renderer* renderer, std::string contentDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture in `file` (a path on disk, as the engine found it), or null when it cannot be
    // loaded.
    SDL_Texture* Get(const std::string& file);
    size_t size() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    std::string contentDir_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace desktop
