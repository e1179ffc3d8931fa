#pragma once
// A UI picture: a sprite (or a plain colour block without one), tinted by `color`, shown up to
// `fillAmount` (0 to 1) of it along `fillMethod`; 1 shows it whole.
#include <cstdint>

#include "engine/Assets.hpp"
#include "engine/Graphic.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
// In data, its number: 0, 1, 2.
enum class FillMethod : uint8_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image final : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& t);
    AssetPtr<Sprite> sprite;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;

    // Sizes the rectangle to the sprite's size in pixels (one canvas unit per pixel) with its
    // anchors together. Does nothing without a sprite that has a picture.
    void SetNativeSize();
};

}  // namespace engine
