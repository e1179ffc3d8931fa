#pragma once
// The UI event system: one per engine, an engine subsystem (Engine::Get<EventSystem>(), created
// by the first canvas that wakes). At frame step 1, right after the pointer is sampled, it lays
// out every canvas and turns the pointer into UI events:
//   press    the topmost raycast hit is pressed: pointer-down goes to the first object at or
//            above it with a down handler (else a click handler), which becomes the pressed
//            object; the first object with drag handlers becomes the drag target
//   move     once the pointer has moved `pixelDragThreshold` pixels from the press while held,
//            the drag begins; the pressed object then gets pointer-up and loses its click
//   release  pointer-up to the pressed object; a click when the object with a click handler
//            under the release point is the pressed one; end-drag when dragging
// A press and a release in the same frame are seen at the frame's pointer position. Handlers
// are components that are active and enabled; each call runs guarded.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

class Graphic;
class Canvas;
class UiLayout;

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the root canvas
    Vector2 screenPosition;
    int depth = 0;  // draw order within the root canvas; higher is on top
};

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // movement since the last frame, pixels
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerPress;  // object that took the press
    Ref<SceneObject> pointerDrag;   // object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    int button = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// A component that can refuse ray casts at a point for its object and everything below it
// (a canvas group that does not block, a scroll list's viewport).
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

class EventSystem final : public Subsystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;

    // The event system of the current engine; null without an engine.
    static EventSystem* current();

    // Active raycast targets under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // Whether any raycast target lies under the pointer's present position.
    bool IsPointerOverUI();

    // Pixels the pointer must move from the press before a drag begins.
    float pixelDragThreshold = 10.0f;
    const PointerEventData& pointer() const { return pointer_; }

    // One pass: layout, then pointer handling. Frame step 1 calls it.
    void Process();
    // A layout pass alone, for those that read every rectangle at once (the draw list).
    void LayOut();

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    std::vector<RaycastResult> Cast(Vector2 screenPoint);

    Engine& engine_;
    std::unique_ptr<UiLayout> layout_;
    int hook_ = 0;
    PointerEventData pointer_;
    bool pressed_ = false;
};

}  // namespace engine
