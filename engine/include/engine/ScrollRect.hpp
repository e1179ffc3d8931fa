#pragma once
// A scroll view over authored content: the object's own rectangle is the viewport and `content`
// (a direct child element) moves inside it while the pointer drags, along the axes switched on,
// without inertia. The content never leaves a gap inside the viewport: it moves only as far as
// it reaches past the viewport's edges, so content that fits does not move at all (the drag still
// begins, and `onBeginDrag` is raised). Ray casts outside the viewport do not reach the content.
//
// Give the viewport a raycast-target graphic so that drags between the children begin too. A
// press on a button inside the content that turns into a drag takes no click (see EventSystem).
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/EventSystem.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform;

class ScrollRect final : public Behaviour,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public RaycastFilter {
public:
    static void Describe(TypeBuilder<ScrollRect>& t);
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    // Raised when a drag on the view begins, once per drag.
    Event<> onBeginDrag;

    bool dragging() const { return dragging_; }
    // Moves the content by `delta` viewport units, as far as its extent allows; returns the move
    // made.
    Vector2 ScrollBy(Vector2 delta);

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

private:
    RectTransform* Viewport() const;
    bool dragging_ = false;
};

}  // namespace engine
