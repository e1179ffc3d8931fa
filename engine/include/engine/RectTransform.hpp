#pragma once
// The layout of a user-interface element, added beside the object's Transform. The Transform
// stays the truth for where the element is in the world (tweens, SetParent and flying coins move
// it as usual); this component places it inside its parent's rectangle by anchors and pivot and
// gives it a size. The local scale is the Transform's.
//
// Layout runs top-down from a root canvas: once per frame before pointer handling (the UI event
// system does it) and on demand whenever one of the queries below is asked. A layout pass sets
// the Transform's local x and y to the anchor reference point plus `anchoredPosition`; when the
// Transform was moved by other code since the last pass (and `anchoredPosition` was not
// written), the pass takes the move over into `anchoredPosition` instead. The same holds for
// the first layout of an instantiated element: its fields win unless code moved the Transform
// after instantiation (a flying coin placed where its reward is), and then the move is kept.
#include <array>
#include <optional>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class Canvas;

class RectTransform final : public Component {
public:
    RectTransform();
    ~RectTransform() override;
    static void Describe(TypeBuilder<RectTransform>& t);
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle in this element's local space.
    Rect rect();
    // World corners: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners();
    // The same corners in screen pixels; nullopt outside a canvas.
    std::optional<std::array<Vector2, 4>> GetScreenCorners();
    // Screen pixel position of the rectangle's centre; nullopt outside a canvas.
    std::optional<Vector2> ScreenCenter();
    // A screen point in this element's local space; nullopt outside a canvas or while the element
    // is flattened by a zero scale.
    std::optional<Vector2> ScreenToLocalPoint(Vector2 screen);
    std::optional<Vector2> LocalToScreenPoint(Vector2 local);
    bool ContainsScreenPoint(Vector2 screen);

    // The rectangle of the direct parent object, if it has one.
    RectTransform* parentRect() const;
    // The nearest canvas at or above this element, and the root of its canvases.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Lays out the chain from the root canvas down to this element now.
    void Refresh();

    // Called by instantiation once the element's fields and local values are set: the Transform's
    // position now is the one the first layout compares against.
    void MarkInstantiated();

    // The object's rectangle, added when it has none.
    static RectTransform* Of(SceneObject* obj);

private:
    friend class Canvas;
    friend class UiLayout;
    // One layout step given the parent's rectangle (null when the parent object has none).
    void LayOut(const RectTransform* parent);
    // Whether a layout step now could come out other than the last one: the element was never
    // laid out, a field changed, code moved the Transform, or the parent's rectangle changed.
    bool NeedsLayOut(const RectTransform* parent) const;

    // What the last layout step read, to tell whether the next one can be skipped.
    struct Inputs {
        Vector2 anchorMin, anchorMax, sizeDelta, pivot, parentSize, parentPivot;
        bool operator==(const Inputs&) const = default;
    };
    static Inputs InputsOf(const RectTransform& rt, const RectTransform* parent);

    Vector2 size_;          // computed size, valid after a layout
    Vector2 written_;       // local x and y the last layout left on the Transform
    Vector2 lastAnchored_;  // anchoredPosition as the last layout left it
    bool laidOut_ = false;  // written_ holds a position to compare against (layout or instantiation)
    Inputs inputs_;
    bool hasInputs_ = false;  // inputs_ holds what the last layout step read
};

}  // namespace engine
