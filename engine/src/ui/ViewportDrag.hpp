#pragma once
// What the scroll list and the scroll view share: a drag measured in the viewport's own units,
// and the viewport as the clip of ray casts into the content.
#include <optional>

#include "engine/EventSystem.hpp"
#include "engine/RectTransform.hpp"

namespace engine {

// The pointer's move of this frame in `view`'s local units; nullopt off a canvas.
inline std::optional<Vector2> DragDeltaIn(RectTransform& view, const PointerEventData& eventData) {
    auto now = view.ScreenToLocalPoint(eventData.position);
    auto before = view.ScreenToLocalPoint(eventData.position - eventData.delta);
    if (!now || !before) return std::nullopt;
    return *now - *before;
}

// Whether a ray cast at `screenPoint` may reach the content (a view without a rectangle clips
// nothing).
inline bool InsideViewport(RectTransform* view, Vector2 screenPoint) {
    return !view || view->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
