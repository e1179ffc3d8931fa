/*
 * Turns the polled pointer state into events and answers which objects lie under the pointer.
 * Update stores positions and times first and raises the matching event afterwards, so handlers
 * can read the fresh fields. Swipe checks run only on hold frames and compare the pointer with the
 * previous frame's position. The object queries keep no state: each reads the current pointer or a
 * given point and returns hits for the header's templates to search.
 */
#include "game/Utils/InputManager.hpp"

#include <cmath>

#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Registry.hpp"

namespace game {

void InputManager::Update() {
    using engine::Input;
    const engine::Vector3 pointer = Input::mousePosition();
    // The branches exclude each other, so a frame raises at most one of press, hold and release,
    // with press first.
    if (Input::GetMouseButtonDown(0)) {
        initialWorldFingerDown = ScreenToWorld({pointer.x, pointer.y, 0.0f});
        fingerDown = pointer;
        // fingerUp is the reference point for swipes, not the release position. Setting it at the
        // press keeps the first hold frame from measuring against an earlier gesture.
        fingerUp = {pointer.x, pointer.y};
        fingerDownTime = engine::Clock::Current().Now();
        OnMouseDown.Invoke();
    } else if (Input::GetMouseButton(0)) {
        runtimeWorldFingerDown = ScreenToWorld({pointer.x, pointer.y, 0.0f});
        fingerDown = pointer;
        fingerUpTime = engine::Clock::Current().Now();
        OnMouseEnter.Invoke();
        CheckSwipe();
    } else if (Input::GetMouseButtonUp(0)) {
        OnMouseUp.Invoke();
    }
}

void InputManager::CheckSwipe() {
    const auto elapsed = static_cast<float>((fingerUpTime - fingerDownTime).TotalSeconds());
    // Once the time is up the reference point is no longer moved either; the next press sets it
    // again.
    if (elapsed > timeThreshold) return;
    // With the reference at x = 100 and the pointer now at 115, dx is 15, which passes the default
    // threshold of 10 and raises a right swipe.
    const float dx = fingerDown.x - fingerUp.x;
    if (std::fabs(dx) > swipeThreshold) {
        if (dx > 0.0f) {
            OnSwipeRight.Invoke();
        } else {
            OnSwipeLeft.Invoke();
        }
    }
    const float dy = fingerDown.y - fingerUp.y;
    if (std::fabs(dy) > swipeThreshold) {
        if (dy > 0.0f) {
            OnSwipeUp.Invoke();
        } else {
            OnSwipeDown.Invoke();
        }
    }
    // Moving the reference each time makes the distance per frame, not per gesture: a steady drag
    // of 6 pixels a frame raises nothing at the default threshold, however far it goes.
    fingerUp = {fingerDown.x, fingerDown.y};
}

engine::Vector3 InputManager::MousePosToWorld() const {
    engine::Vector3 world = ScreenToWorld(engine::Input::mousePosition());
    world.z = 0.0f;
    return world;
}

// The scenes that hold this component provide a main camera; without one a point stays where
// it is.
engine::Vector3 InputManager::ScreenToWorld(engine::Vector3 screen) const {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

namespace {
std::vector<engine::SceneObject*> ObjectsOf(const std::vector<engine::RaycastHit2D>& hits) {
    std::vector<engine::SceneObject*> out;
    out.reserve(hits.size());
    // Hits whose collider no longer exists are skipped, so the result can be shorter than the hit
    // list.
    for (const engine::RaycastHit2D& hit : hits)
        if (engine::Collider2D* collider = hit.collider.Get()) out.push_back(collider->gameObject());
    return out;
}
}  // namespace

std::vector<engine::SceneObject*> InputManager::ObjectsUnderPointer() const {
    const engine::Vector3 p = ScreenToWorld(engine::Input::mousePosition());
    // A ray with no direction: every collider that contains the point.
    return ObjectsOf(engine::Physics2D::RaycastAll({p.x, p.y}, engine::Vector2::zero()));
}

std::vector<engine::SceneObject*> InputManager::ObjectsAlongCameraRay() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    // Only x and y of the ray reach the 2D query. A camera looking straight along z therefore
    // gives a zero direction, which tests just the point under the pointer.
    return ObjectsOf(
        engine::Physics2D::RaycastAll({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y}));
}

std::vector<engine::SceneObject*> InputManager::ObjectsAtWorldPoint(engine::Vector3 worldPos) const {
    // A line that starts and ends at the same point serves as a point test; z is ignored.
    return ObjectsOf(engine::Physics2D::LinecastAll({worldPos.x, worldPos.y}, {worldPos.x, worldPos.y}));
}

// Exposes the thresholds and events by name; the finger positions and times are runtime state and
// stay out.
void InputManager::Describe(engine::TypeBuilder<InputManager>& t) {
    t.Field("swipeThreshold", &InputManager::swipeThreshold);
    t.Field("timeThreshold", &InputManager::timeThreshold);
    t.Field("OnSwipeLeft", &InputManager::OnSwipeLeft);
    t.Field("OnSwipeRight", &InputManager::OnSwipeRight);
    t.Field("OnSwipeUp", &InputManager::OnSwipeUp);
    t.Field("OnSwipeDown", &InputManager::OnSwipeDown);
    t.Field("OnMouseDown", &InputManager::OnMouseDown);
    t.Field("OnMouseEnter", &InputManager::OnMouseEnter);
    t.Field("OnMouseUp", &InputManager::OnMouseUp);
}

}  // namespace game
