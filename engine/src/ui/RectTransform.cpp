/*
 * Computes an element's size and local position from its anchors, pivot and parent rectangle, and
 * answers geometry queries in local, world and screen space. LayOut reads the parent's stored
 * size_, so parents must be laid out before children; Refresh does that for one chain on demand.
 * written_, lastAnchored_ and inputs_ remember the last layout, which lets a position set directly
 * on the Transform be told apart from a new anchoredPosition.
 */
#include "engine/RectTransform.hpp"

#include <vector>

#include "UiLayout.hpp"
#include "engine/Canvas.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"

namespace engine {

// Elements coming and going change what the layout passes walk.
RectTransform::RectTransform() {
    UiLayout::StructureChanged();
}
RectTransform::~RectTransform() {
    UiLayout::StructureChanged();
}

namespace {
// The pivot is the origin of local space: size 100 by 40 with pivot (0.5, 1) gives x -50 and y
// -40.
Rect LocalRect(Vector2 size, Vector2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}
}  // namespace

void RectTransform::LayOut(const RectTransform* parent) {
    Vector2 pSize = parent ? parent->size_ : Vector2{};
    Vector2 pPivot = parent ? parent->pivot : Vector2{};
    Vector2 pMin{-pPivot.x * pSize.x, -pPivot.y * pSize.y};
    // Parent width 200 with anchors 0 to 1 and sizeDelta -20 gives 180; with equal anchors
    // sizeDelta alone is the size.
    size_ = {pSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
             pSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    // The pivot also picks the reference point between the two anchors, so stretched elements are
    // offset from there.
    Vector2 anchor{Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x),
                   Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
    Vector2 ref{pMin.x + pSize.x * anchor.x, pMin.y + pSize.y * anchor.y};

    Transform* t = transform();
    Vector3 lp = t->localPosition();
    bool movedOutside = lp.x != written_.x || lp.y != written_.y;
    // Code moved the Transform and left anchoredPosition alone, so the move is adopted: reference
    // 100 and position 130 give 30. If both changed, anchoredPosition wins.
    if (laidOut_ && anchoredPosition == lastAnchored_ && movedOutside)
        anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    Vector2 want = ref + anchoredPosition;
    // Depth is kept, and an unchanged position is not written again.
    if (lp.x != want.x || lp.y != want.y) t->SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    lastAnchored_ = anchoredPosition;
    laidOut_ = true;
    inputs_ = InputsOf(*this, parent);
    hasInputs_ = true;
}

RectTransform::Inputs RectTransform::InputsOf(const RectTransform& rt, const RectTransform* parent) {
    return {rt.anchorMin,
            rt.anchorMax,
            rt.sizeDelta,
            rt.pivot,
            parent ? parent->size_ : Vector2{},
            parent ? parent->pivot : Vector2{}};
}

// Cheap test for the layout pass: true when the element was never laid out, was moved by either
// route, or has different inputs.
bool RectTransform::NeedsLayOut(const RectTransform* parent) const {
    if (!hasInputs_ || !laidOut_ || anchoredPosition != lastAnchored_) return true;
    Vector3 lp = transform()->localPosition();
    if (lp.x != written_.x || lp.y != written_.y) return true;
    return !(inputs_ == InputsOf(*this, parent));
}

// Takes the present position as the last one written, so a later move of the Transform is adopted
// even before the first LayOut.
void RectTransform::MarkInstantiated() {
    const Vector3 lp = transform()->localPosition();
    written_ = {lp.x, lp.y};
    lastAnchored_ = anchoredPosition;
    laidOut_ = true;
}

// Lays out from the topmost connected rectangle down to this one, so every size_ on the chain is
// current.
void RectTransform::Refresh() {
    std::vector<RectTransform*> chain{this};
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) chain.push_back(p);
    RectTransform* top = chain.back();
    Canvas* c = top->GetComponent<Canvas>();
    // A root canvas sets its own rectangle; another top element is laid out against a parent of
    // zero size.
    if (c && c->isRootCanvas())
        c->DriveRoot();
    else
        top->LayOut(nullptr);
    // The decrement sits in the condition, so a chain of three runs 1 then 0, each with the entry
    // above as parent.
    for (size_t i = chain.size() - 1; i-- > 0;) chain[i]->LayOut(chain[i + 1]);
}

Rect RectTransform::rect() {
    Refresh();
    return LocalRect(size_, pivot);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    Rect r = rect();
    Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.y + r.height, 0}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0}),
            t->TransformPoint({r.x + r.width, r.y, 0})};
}

std::optional<std::array<Vector2, 4>> RectTransform::GetScreenCorners() {
    Canvas* root = rootCanvas();
    if (!root) return std::nullopt;
    auto w = GetWorldCorners();
    return std::array<Vector2, 4>{root->WorldToScreenPoint(w[0]), root->WorldToScreenPoint(w[1]),
                                  root->WorldToScreenPoint(w[2]), root->WorldToScreenPoint(w[3])};
}

std::optional<Vector2> RectTransform::ScreenCenter() {
    Canvas* root = rootCanvas();
    if (!root) return std::nullopt;
    Rect r = rect();
    Vector2 c = r.center();
    return root->WorldToScreenPoint(transform()->TransformPoint({c.x, c.y, 0}));
}

std::optional<Vector2> RectTransform::ScreenToLocalPoint(Vector2 screen) {
    Canvas* root = rootCanvas();
    if (!root) return std::nullopt;
    Refresh();
    Vector3 lossy = transform()->lossyScale();
    // A zero scale on either axis cannot be inverted, so no local point exists.
    if (lossy.x == 0.0f || lossy.y == 0.0f) return std::nullopt;
    Vector3 local = transform()->InverseTransformPoint(root->ScreenToWorldPoint(screen));
    return Vector2{local.x, local.y};
}

std::optional<Vector2> RectTransform::LocalToScreenPoint(Vector2 local) {
    Canvas* root = rootCanvas();
    if (!root) return std::nullopt;
    Refresh();
    return root->WorldToScreenPoint(transform()->TransformPoint({local.x, local.y, 0}));
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    auto local = ScreenToLocalPoint(screen);
    // size_ is current here, since ScreenToLocalPoint refreshes before it returns a point.
    return local && LocalRect(size_, pivot).Contains(*local);
}

// Looks at the direct parent only; a plain object in between ends the chain.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

RectTransform* RectTransform::Of(SceneObject* obj) {
    if (auto* r = obj->GetComponent<RectTransform>()) return r;
    return obj->AddComponent<RectTransform>();
}

}  // namespace engine
