/*
 * Shows a long vertical list using only the cell views that overlap the viewport. ReloadData asks
 * the delegate for the count and sizes and builds the table of cell starts, from which jumps,
 * clamping and visibility are worked out. Scrolling goes through SetScrollPosition, which moves
 * the container and then lets RefreshVisible recycle views that left and request those that
 * entered. Views wait in pool_ between uses, and the delegate can draw on them through
 * GetCellView. Counts and sizes are read only in ReloadData, so changed data needs another call.
 */
#include "engine/Scroller.hpp"

#include <algorithm>
#include <string>

#include "ViewportDrag.hpp"
#include "engine/Guard.hpp"
#include "engine/Log.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Scene.hpp"
#include "engine/Template.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace engine {

void Scroller::Awake() {
    // A container assigned beforehand is kept as it is.
    if (container) return;
    SceneObject* c = scene()->CreateObject("Container", transform());
    container = RectTransform::Of(c);
    PlaceContainer();
}

void Scroller::SetDelegate(ScrollerDelegate* d) {
    // The delegate is held as a component reference and cast back on use, so an object that is no
    // component is refused. Null clears it.
    auto* c = dynamic_cast<Component*>(d);
    if (d && !c) {
        Log::Error("Scroller on " + name() + ": a delegate must be a component");
        return;
    }
    delegate_ = c;
}

ScrollerDelegate* Scroller::Delegate() const {
    return dynamic_cast<ScrollerDelegate*>(delegate_.Get());
}

RectTransform* Scroller::Viewport() const {
    return GetComponent<RectTransform>();
}

float Scroller::ScrollRectSize() {
    RectTransform* v = Viewport();
    return v ? v->rect().height : 0.0f;
}

// The largest scroll position: content 500 in a viewport of 200 scrolls from 0 to 300, and shorter
// content gives 0.
float Scroller::ScrollSize() {
    return std::max(0.0f, contentSize_ - ScrollRectSize());
}

float Scroller::NormalizedScrollPosition() {
    float size = ScrollSize();
    return size > 0.0f ? position_ / size : 0.0f;
}

float Scroller::GetCellStart(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0.0f;
    return starts_[static_cast<size_t>(dataIndex)];
}

std::vector<CellView*> Scroller::ActiveCellViews() const {
    std::vector<CellView*> out;
    for (auto& [index, ref] : active_)
        if (CellView* v = ref.Get()) out.push_back(v);
    return out;
}

CellView* Scroller::GetCellViewAtDataIndex(int dataIndex) const {
    auto it = active_.find(dataIndex);
    return it == active_.end() ? nullptr : it->second.Get();
}

void Scroller::ReloadData(float scrollPositionFactor) {
    // Live views go back to the pool first, so the refresh at the end can reuse them for the new
    // data.
    for (auto& [index, ref] : active_)
        if (CellView* v = ref.Get()) Recycle(v);
    active_.clear();
    gliding_ = false;
    ScrollerDelegate* d = Delegate();
    if (!d) {
        Log::Error("Scroller on " + name() + ": ReloadData without a delegate");
        sizes_.clear();
        starts_.clear();
        contentSize_ = 0.0f;
        position_ = 0.0f;
        PlaceContainer();
        return;
    }
    // Starting from 0 means the list is empty if the delegate's call does not deliver a count.
    int count = 0;
    Guarded("Scroller delegate GetNumberOfCells", [&] { count = d->GetNumberOfCells(*this); });
    count = std::max(0, count);
    sizes_.assign(static_cast<size_t>(count), 0.0f);
    starts_.assign(static_cast<size_t>(count), 0.0f);
    // With top 10, sizes 50 and 30, spacing 5 and bottom 10, the starts are 10 and 65 and the
    // content size is 105.
    float y = padding.top;
    for (int i = 0; i < count; ++i) {
        float s = 0.0f;
        Guarded("Scroller delegate GetCellViewSize", [&] { s = d->GetCellViewSize(*this, i); });
        s = std::max(0.0f, s);
        starts_[static_cast<size_t>(i)] = y;
        sizes_[static_cast<size_t>(i)] = s;
        // Spacing goes between cells only, not after the last one.
        y += s + (i + 1 < count ? spacing : 0.0f);
    }
    contentSize_ = y + padding.bottom;
    // Needs contentSize_ from just above; factor 0 is the top of the list and 1 the end.
    position_ = Mathf::Clamp01(scrollPositionFactor) * ScrollSize();
    PlaceContainer();
    RefreshVisible();
}

void Scroller::SetScrollPosition(float position) {
    position_ = Mathf::Clamp(position, 0.0f, ScrollSize());
    PlaceContainer();
    RefreshVisible();
}

void Scroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                               bool immediate) {
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) {
        Log::Error("Scroller on " + name() + ": no item " + std::to_string(dataIndex) +
                   " to jump to (the list has " + std::to_string(NumberOfCells()) + ")");
        return;
    }
    auto i = static_cast<size_t>(dataIndex);
    // Both offsets are fractions, cellOffset of the cell and scrollerOffset of the viewport. Start
    // 500, size 100, viewport 300 and both at 0.5 give 500 + 50 - 150 = 400, which centres the
    // cell.
    float extent = sizes_[i] + (useSpacing ? spacing : 0.0f);
    float target = starts_[i] + cellOffset * extent - scrollerOffset * ScrollRectSize();
    target = Mathf::Clamp(target, 0.0f, ScrollSize());
    if (immediate || jumpDuration <= 0.0f) {
        // A glide still running would overwrite the new position on the next Update.
        gliding_ = false;
        SetScrollPosition(target);
        return;
    }
    gliding_ = true;
    // The glide starts at the current position, so a second jump in mid-glide continues smoothly
    // from there.
    glideFrom_ = position_;
    glideTo_ = target;
    glideTime_ = 0.0f;
}

void Scroller::Update() {
    if (!gliding_) return;
    glideTime_ += Time::deltaTime;
    float t = Mathf::Clamp01(glideTime_ / jumpDuration);
    // Cleared before the final step, which still runs with t at 1 and brings the list to glideTo_.
    if (t >= 1.0f) gliding_ = false;
    SetScrollPosition(Mathf::LerpUnclamped(glideFrom_, glideTo_, t));
}

void Scroller::LateUpdate() {
    // Follow a viewport that changed size (a new screen shape or canvas scale).
    if (NumberOfCells() > 0 && ScrollRectSize() != lastViewport_) SetScrollPosition(position_);
}

// Returns a pooled view built from the same template, or else builds one with cellFactory or by
// cloning. The view comes back active and under the container, but is tied to an item only when
// Place runs.
CellView* Scroller::GetCellView(CellView* cellTemplate) {
    if (!cellTemplate) {
        Log::Error("Scroller on " + name() + ": GetCellView without a cell template");
        return nullptr;
    }
    CellView* view = nullptr;
    for (auto it = pool_.begin(); it != pool_.end();) {
        CellView* v = it->Get();
        // Views destroyed while pooled are dropped as the search passes them.
        if (!v || v->IsDestroying()) {
            it = pool_.erase(it);
            continue;
        }
        if (v->template_ == cellTemplate->id()) {
            view = v;
            pool_.erase(it);
            break;
        }
        ++it;
    }
    if (!view) {
        Guarded("Scroller cell factory", [&] {
            view = cellFactory ? cellFactory(*this, *cellTemplate) : CloneCellView(*cellTemplate);
        });
        if (!view) {
            Log::Error("Scroller on " + name() + ": the cell factory built no view of " +
                       cellTemplate->name());
            return nullptr;
        }
        // The tag is what lets a later request for this template find the view in the pool.
        view->template_ = cellTemplate->id();
        ++created_;
    }
    if (RectTransform* c = container.Get(); c && view->transform()->parent() != c->transform())
        view->transform()->SetParent(c->transform(), false);
    view->inUse_ = true;
    view->gameObject()->SetActive(true);
    return view;
}

CellView* Scroller::CloneCellView(CellView& cellTemplate) {
    RectTransform* c = container.Get();
    SceneObject* clone = Instantiate(*cellTemplate.gameObject(), c ? c->transform() : transform());
    if (!clone) return nullptr;
    // The clone's view is the component in the template's place.
    const auto& mine = cellTemplate.gameObject()->components();
    const auto& theirs = clone->components();
    // An object may carry several cell views, so the match is by position in the component list;
    // the first CellView found is the fallback.
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (mine[i].get() == &cellTemplate)
            if (auto* v = dynamic_cast<CellView*>(theirs[i].get())) return v;
    return clone->GetComponent<CellView>();
}

// Leaves active_ alone: the caller must drop the entry, or the same view would be both pooled and
// active.
void Scroller::Recycle(CellView* view) {
    view->inUse_ = false;
    view->gameObject()->SetActive(false);
    pool_.emplace_back(view);
}

void Scroller::Place(CellView* view, int dataIndex) {
    auto i = static_cast<size_t>(dataIndex);
    if (RectTransform* c = container.Get(); c && view->transform()->parent() != c->transform())
        view->transform()->SetParent(c->transform(), false);
    RectTransform* r = RectTransform::Of(view->gameObject());
    r->anchorMin = {0.0f, 1.0f};
    r->anchorMax = {1.0f, 1.0f};
    r->pivot = {0.5f, 1.0f};
    // The cell stretches across the container's top edge. Padding left 20 and right 10 in width
    // 300 gives width 270 shifted by 5, so it spans 20 to 290.
    r->sizeDelta = {-(padding.left + padding.right), sizes_[i]};
    // Y points up, so cells further down the list have more negative positions.
    r->anchoredPosition = {(padding.left - padding.right) * 0.5f, -starts_[i]};
    view->dataIndex = view->cellIndex = dataIndex;
    view->inUse_ = true;
    active_[dataIndex] = view;
    r->Refresh();
}

void Scroller::PlaceContainer() {
    RectTransform* c = container.Get();
    if (!c) return;
    c->anchorMin = {0.0f, 1.0f};
    c->anchorMax = {1.0f, 1.0f};
    c->pivot = {0.5f, 1.0f};
    c->sizeDelta = {0.0f, contentSize_};
    // The container hangs from the viewport's top edge, and raising it by position_ brings later
    // cells into view.
    c->anchoredPosition = {0.0f, position_};
}

void Scroller::RefreshVisible() {
    float viewport = ScrollRectSize();
    // Stored before the delegate check, so a missing delegate does not make LateUpdate repeat the
    // work each frame.
    lastViewport_ = viewport;
    ScrollerDelegate* d = Delegate();
    if (!d) return;
    // If nothing is visible these values stay, so all active views are recycled and the request
    // loop does not run.
    int first = NumberOfCells(), last = -1;
    for (int i = 0; i < NumberOfCells(); ++i) {
        auto k = static_cast<size_t>(i);
        // Touching an edge does not count: at position 100, a cell from 60 to 100 is out and one
        // from 90 to 130 is in.
        if (starts_[k] + sizes_[k] > position_ && starts_[k] < position_ + viewport) {
            first = std::min(first, i);
            last = i;
        }
    }
    // Recycling comes before the requests, so views freed by this scroll can serve the cells that
    // enter.
    for (auto it = active_.begin(); it != active_.end();) {
        CellView* v = it->second.Get();
        if (v && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (v) Recycle(v);
        it = active_.erase(it);
    }
    for (int i = first; i <= last; ++i) {
        if (active_.count(i)) continue;
        CellView* view = nullptr;
        Guarded("Scroller delegate GetCellView", [&] { view = d->GetCellView(*this, i, i); });
        if (!view) {
            Log::Error("Scroller on " + name() + ": the delegate gave no cell view for item " +
                       std::to_string(i));
            // The item stays out of active_, so the next refresh asks for it again.
            continue;
        }
        Place(view, i);
    }
}

void Scroller::OnBeginDrag(const PointerEventData& /*eventData*/) {
    // A drag takes over from a running glide, which would otherwise pull the list back.
    gliding_ = false;
    dragging_ = true;
    onBeginDrag.Invoke();
}

void Scroller::OnDrag(const PointerEventData& eventData) {
    RectTransform* v = Viewport();
    if (!v) return;
    // The content follows the pointer: moving it up scrolls further down the list.
    if (auto d = DragDeltaIn(*v, eventData)) SetScrollPosition(position_ + d->y);
}

void Scroller::OnEndDrag(const PointerEventData& /*eventData*/) {
    dragging_ = false;
}

bool Scroller::IsRaycastLocationValid(Vector2 screenPoint) const {
    return InsideViewport(Viewport(), screenPoint);
}

}  // namespace engine
