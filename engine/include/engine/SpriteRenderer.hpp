#pragma once
// Draws a sprite centred on its object, tinted by `color`, mirrored by the flips.
#include "engine/Assets.hpp"
#include "engine/Renderer.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class SpriteRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& t);
    AssetPtr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // Sprites are imported at this many pixels per world unit.
    static constexpr float kPixelsPerUnit = 100.0f;

    // The sprite's size in world units through the object's transform; a zero box at the
    // object's position when the sprite has no picture (and so no size).
    Bounds bounds() const override;
};

}  // namespace engine
