/*
 * Lookups that drawable elements need (their rectangle, canvas and group-faded opacity), plus
 * sizing an image to its sprite.
 */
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
    RectTransform* rt = rectTransform();
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 || !rt) return;
    // Collapsing the anchors to one point makes sizeDelta the whole size, because LayOut adds the
    // parent's size times the anchor spread.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

}  // namespace engine
