#pragma once
// A vertically scrolling list that keeps cell views only for the items in view. A delegate (a
// component) gives the number of items, each item's height and the cell view for an item; the
// delegate takes views from GetCellView(template), which reuses a view of that template that has
// scrolled out of sight or has the cell factory build a new one. The list parents, places and
// activates the views under its container; views out of sight are deactivated for reuse.
//
// The scroller's own rectangle is the viewport: ray casts outside it do not reach the cells.
// Scroll position 0 shows the top of the content (`padding.top` above the first cell); it grows
// downwards up to ScrollSize(). Cells are `spacing` apart and as wide as the viewport less the
// side padding. Dragging moves the content with the pointer, without inertia.
#include <functional>
#include <map>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/EventSystem.hpp"
#include "engine/Ref.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform;
class Scroller;

class CellView : public Behaviour {
public:
    int dataIndex = -1;
    int cellIndex = -1;
    // True while the list shows this view for an item.
    bool active() const { return inUse_; }
    virtual void RefreshCellView() {}

private:
    friend class Scroller;
    ObjectId template_;
    bool inUse_ = false;
};

class ScrollerDelegate {
public:
    virtual ~ScrollerDelegate() = default;
    virtual int GetNumberOfCells(Scroller& scroller) = 0;
    virtual float GetCellViewSize(Scroller& scroller, int dataIndex) = 0;
    virtual CellView* GetCellView(Scroller& scroller, int dataIndex, int cellIndex) = 0;
};

struct Padding {
    static void Describe(TypeBuilder<Padding>& t);
    float left = 0, right = 0, top = 0, bottom = 0;
};

class Scroller final : public Behaviour,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler,
                       public RaycastFilter {
public:
    static void Describe(TypeBuilder<Scroller>& t);
    float spacing = 0.0f;
    Padding padding;
    // Seconds a jump that is not immediate takes, on scaled game time, at an even pace.
    float jumpDuration = 0.3f;
    // Raised when a drag on the list begins.
    Event<> onBeginDrag;
    // Builds a new cell view from a template; it need not parent or place it. Unset, the list
    // clones the template's object (its registered components and their fields).
    using CellFactory = std::function<CellView*(Scroller& scroller, CellView& cellTemplate)>;
    CellFactory cellFactory;
    // The content that holds the cell views; made as a child "Container" when the list wakes
    // without one.
    Ref<RectTransform> container;

    // The delegate must be a component; it is held by handle.
    void SetDelegate(ScrollerDelegate* d);
    ScrollerDelegate* Delegate() const;

    // Asks the delegate again for everything and shows the list at a scroll position given as
    // a fraction (0 top, 1 bottom) of ScrollSize().
    void ReloadData(float scrollPositionFactor = 0.0f);
    // For the delegate: a view of `cellTemplate`, reused or new; null when none can be built.
    CellView* GetCellView(CellView* cellTemplate);
    // Scrolls so that the point `cellOffset` of the way down item `dataIndex` (counting the
    // spacing after it with `useSpacing`) sits `scrollerOffset` of the way down the viewport,
    // within the scroll range. 0 and 0 put the item's top at the viewport's top, 1 and 1 its
    // bottom at the viewport's bottom, 0.5 and 0.5 its middle at the middle.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f,
                         bool useSpacing = true, bool immediate = true);

    float ScrollPosition() const { return position_; }
    void SetScrollPosition(float position);
    // The largest scroll position: content height less viewport height, at least 0.
    float ScrollSize();
    float NormalizedScrollPosition();
    // The viewport's height in its own units.
    float ScrollRectSize();
    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    // Top of item `dataIndex` in content units from the content's top.
    float GetCellStart(int dataIndex) const;
    // The views in use, by data index.
    std::vector<CellView*> ActiveCellViews() const;
    CellView* GetCellViewAtDataIndex(int dataIndex) const;
    // Views built so far, in use or waiting for reuse.
    int CreatedCellViewCount() const { return created_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

private:
    void RefreshVisible();
    CellView* CloneCellView(CellView& cellTemplate);
    void Recycle(CellView* view);
    void Place(CellView* view, int dataIndex);
    void PlaceContainer();
    RectTransform* Viewport() const;

    Ref<Component> delegate_;
    std::vector<float> sizes_, starts_;
    float contentSize_ = 0.0f;
    float position_ = 0.0f;
    float lastViewport_ = -1.0f;
    std::map<int, Ref<CellView>> active_;
    std::vector<Ref<CellView>> pool_;
    int created_ = 0;
    bool dragging_ = false;
    // A jump that glides.
    bool gliding_ = false;
    float glideFrom_ = 0, glideTo_ = 0, glideTime_ = 0;
};

}  // namespace engine
