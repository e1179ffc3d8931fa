#pragma once
// Draws a sprite centred on its object, tinted by `color`, mirrored by the flips.
#include "engine/Renderer.hpp"
#include "engine/SpriteAsset.hpp"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    SpriteAsset sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's world size (pixels over pixels per unit) through the object's transform;
    // a zero box at the object's position without a sized sprite.
    Bounds bounds() const override;
};

}  // namespace engine
