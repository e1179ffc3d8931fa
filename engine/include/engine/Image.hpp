#pragma once
// A UI picture: a sprite (or a plain colour block without one), tinted by `color`, filled to
// `fillAmount` (0 to 1) when drawn as a fill.
#include "engine/Assets.hpp"
#include "engine/Graphic.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class Image final : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& t);
    AssetPtr<Sprite> sprite;
    float fillAmount = 1.0f;

    // Sizes the rectangle to the sprite's size in pixels (one canvas unit per pixel) with its
    // anchors together. Does nothing without a sprite that has a picture.
    void SetNativeSize();
};

}  // namespace engine
