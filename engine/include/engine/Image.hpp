#pragma once
// A UI picture: a sprite (or a plain colour block without one), tinted by `color`, filled to
// `fillAmount` (0 to 1) when drawn as a fill.
#include "engine/Graphic.hpp"
#include "engine/SpriteAsset.hpp"

namespace engine {

class Image final : public Graphic {
public:
    SpriteAsset sprite;
    float fillAmount = 1.0f;

    // Sizes the rectangle to the sprite's pixel size at the reference 100 pixels per unit.
    // Does nothing without a sprite of known size.
    void SetNativeSize();
};

}  // namespace engine
