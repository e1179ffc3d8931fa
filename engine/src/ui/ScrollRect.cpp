/*
 * Pans a content element inside its parent viewport while keeping the viewport covered. A drag is
 * turned into viewport units and passed to ScrollBy, which limits each axis separately, moves the
 * content's anchoredPosition and returns the move actually made.
 */
#include "engine/ScrollRect.hpp"

#include <algorithm>

#include "ViewportDrag.hpp"
#include "engine/Log.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Transform.hpp"

namespace engine {

namespace {

// How far content spanning [cMin, cMax] may move by `d` and still cover [vMin, vMax].
float AxisMove(float cMin, float cMax, float vMin, float vMax, float d) {
    // Content no larger than the view stays put; this also keeps the clamp's lower bound from
    // exceeding its upper one.
    if (cMax - cMin <= vMax - vMin) return 0.0f;
    // Content -50 to 250 in view 0 to 100 may move from -150 to 50, so a request of 80 gives 50.
    return std::clamp(d, vMax - cMax, vMin - cMin);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::ScrollBy(Vector2 delta) {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    // The content's position is compared directly with the view's rectangle, which holds only for
    // a direct child.
    if (!view || !c || c->parentRect() != view) return {};
    c->Refresh();
    const Rect vr = view->rect();
    const Rect cr = c->rect();
    const Vector3 at = c->transform()->localPosition();
    const Vector3 scale = c->transform()->localScale();
    // Edges in the view's space; a negative scale swaps them, hence the min and max below.
    const float x0 = at.x + cr.x * scale.x, x1 = at.x + (cr.x + cr.width) * scale.x;
    const float y0 = at.y + cr.y * scale.y, y1 = at.y + (cr.y + cr.height) * scale.y;
    const Vector2 move{
        horizontal ? AxisMove(std::min(x0, x1), std::max(x0, x1), vr.x, vr.x + vr.width, delta.x) : 0.0f,
        vertical ? AxisMove(std::min(y0, y1), std::max(y0, y1), vr.y, vr.y + vr.height, delta.y) : 0.0f};
    if (move != Vector2{}) {
        c->anchoredPosition = c->anchoredPosition + move;
        c->Refresh();
    }
    return move;
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*eventData*/) {
    dragging_ = true;
    if (RectTransform* c = content.Get(); !c || c->parentRect() != Viewport())
        Log::Error("ScrollRect on " + name() + ": its content must be a child element of the view");
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    RectTransform* view = Viewport();
    if (!view) return;
    if (auto d = DragDeltaIn(*view, eventData)) ScrollBy(*d);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*eventData*/) {
    dragging_ = false;
}

bool ScrollRect::IsRaycastLocationValid(Vector2 screenPoint) const {
    return InsideViewport(Viewport(), screenPoint);
}

}  // namespace engine
