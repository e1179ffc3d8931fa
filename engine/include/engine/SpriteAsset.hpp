#pragma once
// What renderers and images hold of a sprite. A stand-in until the data layer's sprite asset
// lands: only the alias and the two helpers below change then.
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.hpp"

namespace engine {

struct PlaceholderSprite {
    std::string name;
    std::optional<Vector2> sizeInPixels;  // unknown for sprites without a picture
    float pixelsPerUnit = 100.0f;
};

using SpriteAsset = std::shared_ptr<const PlaceholderSprite>;

// Size in pixels, when the sprite has one.
inline std::optional<Vector2> SpritePixelSize(const SpriteAsset& s) {
    if (!s || !s->sizeInPixels) return std::nullopt;
    return *s->sizeInPixels;
}
// Size in world units (pixels over pixels per unit); zero without a known size.
inline Vector2 SpriteWorldSize(const SpriteAsset& s) {
    auto px = SpritePixelSize(s);
    if (!px || !(s->pixelsPerUnit > 0.0f)) return {};
    return *px / s->pixelsPerUnit;
}

}  // namespace engine
