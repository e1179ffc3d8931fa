#include "engine/Graphic.hpp"

#include "engine/Canvas.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::GroupAlpha(gameObject());
}

void Image::SetNativeSize() {
    auto px = SpritePixelSize(sprite);
    RectTransform* rt = rectTransform();
    if (!px || !rt || !(sprite->pixelsPerUnit > 0.0f)) return;
    // Sizes are in canvas units at the reference density of 100 pixels per unit.
    float perUnit = sprite->pixelsPerUnit / 100.0f;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = *px / perUnit;
}

}  // namespace engine
