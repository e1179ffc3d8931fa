/*
 * Finds what lies under the pointer and turns the state of mouse button 0 into press, drag,
 * release and click calls on components. Once a frame Process lays out the UI and then runs Press,
 * Move and Release, which share pointer_ and pressed_ from the press until the release. Cast
 * collects the graphics hit, topmost first; FindHandler climbs from the top hit to the nearest
 * object with a live handler, and Execute calls the handlers on that object. Handlers may destroy
 * objects, so pointer_ holds its targets as references, not plain pointers.
 */
#include "engine/EventSystem.hpp"

#include <algorithm>
#include <functional>

#include "UiLayout.hpp"
#include "engine/Canvas.hpp"
#include "engine/Graphic.hpp"
#include "engine/Guard.hpp"
#include "engine/Input.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Scene.hpp"

namespace engine {

namespace {

bool Live(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

SceneObject* ParentObject(const SceneObject* o) {
    Transform* p = o->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// The first object at or above `obj` with a live handler of kind H.
template <class H>
SceneObject* FindHandler(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = ParentObject(o))
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && Live(c.get())) return o;
    return nullptr;
}

// Calls every live handler of kind H on the object, each guarded; handlers may destroy or
// deactivate anything, so each is looked up again by handle before its call.
template <class H>
void Execute(SceneObject* obj, const char* what, const std::function<void(H&)>& call) {
    if (!obj) return;
    // Collected before the first call, because a handler that adds or removes components would
    // upset a loop over components().
    std::vector<Ref<Component>> targets;
    for (auto& c : obj->components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !Live(c)) continue;
        H* h = dynamic_cast<H*>(c);
        Guarded([&] { return std::string(what) + " on " + c->name(); }, [&] { call(*h); });
    }
}

struct Candidate {
    int rank;
    int depth;
    RaycastResult result;
};

class Caster {
public:
    Caster(Vector2 p, std::vector<Candidate>& out) : point_(p), out_(out) {}

    void CastCanvas(Canvas& root, int rank) {
        rank_ = rank;
        depth_ = 0;
        root_ = &root;
        Visit(root.gameObject(), true);
    }

private:
    void Visit(SceneObject* obj, bool isRoot) {
        if (!obj->activeInHierarchy() || obj->IsDestroying()) return;
        // A first pass over all components, before any graphic counts: a disabled nested canvas or
        // a filter that refuses the point drops this object's graphics and its whole subtree,
        // whatever the component order.
        for (auto& c : obj->components()) {
            if (!isRoot)
                if (auto* nested = dynamic_cast<Canvas*>(c.get()); nested && !nested->enabled()) return;
            if (auto* f = dynamic_cast<RaycastFilter*>(c.get());
                f && Live(c.get()) && !f->IsRaycastLocationValid(point_))
                return;
        }
        for (auto& c : obj->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g) continue;
            // Numbered before the tests below, in hierarchy order: parents before children,
            // earlier siblings before later ones. A graphic that takes no hits uses up a number,
            // which leaves the order of the others intact.
            int depth = ++depth_;
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt || !rt->ContainsScreenPoint(point_)) continue;
            RaycastResult r;
            r.gameObject = obj;
            r.graphic = g;
            r.canvas = root_;
            r.screenPosition = point_;
            r.depth = depth;
            out_.push_back({rank_, depth, r});
        }
        for (Transform* child : obj->transform()->children()) Visit(child->gameObject(), false);
    }

    Vector2 point_;
    std::vector<Candidate>& out_;
    Canvas* root_ = nullptr;
    int rank_ = 0;
    int depth_ = 0;
};

}  // namespace

EventSystem::EventSystem(Engine& engine)
    : engine_(engine), layout_(std::make_unique<UiLayout>(engine.scene())) {
    hook_ = engine_.AddHook(HookSlot::UiEvents, "UI event system", [this] { Process(); });
}

EventSystem::~EventSystem() {
    engine_.RemoveHook(hook_);
}

EventSystem* EventSystem::current() {
    Engine* e = Engine::Current();
    return e ? &e->Get<EventSystem>() : nullptr;
}

std::vector<RaycastResult> EventSystem::Cast(Vector2 screenPoint) {
    std::vector<Canvas*> canvases = layout_->RootCanvases();
    std::erase_if(canvases, [](Canvas* c) { return c->IsDestroying() || !c->isActiveAndEnabled(); });
    // Bottom to top: camera canvases under overlays, then by sorting order; the scene's order
    // breaks ties, later on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        // No projector means an overlay, which includes a camera canvas without a usable camera.
        bool ao = a->projector() == nullptr, bo = b->projector() == nullptr;
        if (ao != bo) return !ao;
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Candidate> found;
    Caster caster(screenPoint, found);
    for (size_t i = 0; i < canvases.size(); ++i) caster.CastCanvas(*canvases[i], static_cast<int>(i));
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        // Canvas first, depth second: rank 1 depth 1 comes before rank 0 depth 9.
        return a.rank != b.rank ? a.rank > b.rank : a.depth > b.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(found.size());
    for (auto& c : found) out.push_back(c.result);
    return out;
}

// Lays out first because callers may ask at any time; Process has done so already, so Press and
// Release use Cast directly.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    layout_->LayOut();
    return Cast(screenPoint);
}

bool EventSystem::IsPointerOverUI() {
    Vector3 p = Input::mousePosition();
    return !RaycastAll({p.x, p.y}).empty();
}

void EventSystem::LayOut() {
    layout_->LayOut();
}

void EventSystem::Process() {
    layout_->LayOut();
    Vector3 p3 = Input::mousePosition();
    Vector2 p{p3.x, p3.y};
    if (Input::GetMouseButtonDown(0)) Press(p);
    // The release frame also gets a Move, so the last stretch of a drag arrives before OnEndDrag.
    if (pressed_ && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) Move(p);
    if (pressed_ && Input::GetMouseButtonUp(0)) Release(p);
}

void EventSystem::Press(Vector2 position) {
    pointer_ = {};
    pointer_.position = pointer_.pressPosition = position;
    pointer_.eligibleForClick = true;
    auto hits = Cast(position);
    if (!hits.empty()) pointer_.pointerCurrentRaycast = pointer_.pointerPressRaycast = hits.front();
    SceneObject* hit = pointer_.pointerCurrentRaycast.gameObject.Get();
    // Set even when nothing was hit; Move and Release then find no targets and call nobody.
    pressed_ = true;

    SceneObject* pressed = FindHandler<PointerDownHandler>(hit);
    if (pressed) {
        // The handlers get a copy. pointerPress and pointerDrag are filled in only afterwards, so
        // OnPointerDown sees both empty.
        PointerEventData data = pointer_;
        Execute<PointerDownHandler>(pressed, "OnPointerDown",
                                    [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        // Without a down handler, the nearest click handler counts as pressed, so that Release can
        // match it.
        pressed = FindHandler<PointerClickHandler>(hit);
    }
    pointer_.pointerPress = pressed;
    pointer_.pointerDrag = FindHandler<DragHandler>(hit);
}

void EventSystem::Move(Vector2 position) {
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    SceneObject* drag = pointer_.pointerDrag.Get();
    if (!drag) return;
    // Squared lengths save a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
    // and starts the drag.
    if (!pointer_.dragging &&
        (position - pointer_.pressPosition).sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold) {
        pointer_.dragging = true;
        PointerEventData data = pointer_;
        Execute<BeginDragHandler>(drag, "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (!pointer_.dragging) return;
    // A drag takes the pointer from whatever else was pressed: no click follows.
    SceneObject* pressed = pointer_.pointerPress.Get();
    // An object that takes both press and drag keeps its press and can still be clicked on
    // release.
    if (pressed && pressed != pointer_.pointerDrag.Get()) {
        PointerEventData data = pointer_;
        Execute<PointerUpHandler>(pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        pointer_.eligibleForClick = false;
        pointer_.pointerPress.Reset();
    }
    // A pointer that rests sends no OnDrag, and the target is looked up again because the handlers
    // above may have destroyed it.
    if (pointer_.delta != Vector2{} && (drag = pointer_.pointerDrag.Get())) {
        PointerEventData data = pointer_;
        Execute<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(Vector2 position) {
    pointer_.position = position;
    auto hits = Cast(position);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* pressed = pointer_.pointerPress.Get();
    // Taken before any call, so up, click and end-drag handlers see the same state, with dragging
    // still set if there was a drag.
    PointerEventData data = pointer_;
    if (pressed)
        Execute<PointerUpHandler>(pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // Read again, since OnPointerUp may have destroyed the object. A click needs press and release
    // to lead to the same object, so sliding off it before letting go cancels the click.
    pressed = pointer_.pointerPress.Get();
    SceneObject* clickTarget =
        FindHandler<PointerClickHandler>(pointer_.pointerCurrentRaycast.gameObject.Get());
    if (pressed && pressed == clickTarget && pointer_.eligibleForClick)
        Execute<PointerClickHandler>(pressed, "OnPointerClick",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    if (pointer_.dragging)
        if (SceneObject* drag = pointer_.pointerDrag.Get())
            Execute<EndDragHandler>(drag, "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(data); });
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    pointer_.pointerPress.Reset();
    pointer_.pointerDrag.Reset();
    pressed_ = false;
}

}  // namespace engine
