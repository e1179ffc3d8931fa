#pragma once
// The pointer component: raises press, hold, release and swipe events, converts the pointer to
// world space on the z = 0 plane, and finds the object under the pointer that carries a wanted
// component. Screen positions are pixels with the origin at the bottom left.
//
// Swipes: while the pointer is held and within timeThreshold seconds (device clock) of the
// press, a move of more than swipeThreshold pixels along an axis from one frame to the next
// raises one event per such frame and axis, horizontal first.
#include <vector>

#include "engine/Clock.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class InputManager final : public engine::Behaviour {
public:
    float swipeThreshold = 10.0f;
    float timeThreshold = 0.3f;
    engine::Event<> OnSwipeLeft;
    engine::Event<> OnSwipeRight;
    engine::Event<> OnSwipeUp;
    engine::Event<> OnSwipeDown;
    engine::Event<> OnMouseDown;
    engine::Event<> OnMouseEnter;  // every hold frame after the press
    engine::Event<> OnMouseUp;

    engine::Vector3 fingerDown;
    engine::DateTime fingerDownTime;
    engine::Vector2 fingerUp;
    engine::DateTime fingerUpTime;
    engine::Vector3 initialWorldFingerDown;
    engine::Vector3 runtimeWorldFingerDown;

    void Update() override;

    // The pointer in world space by the main camera, with z set to 0.
    engine::Vector3 MousePosToWorld() const;

    // The first collider under the pointer whose object, or else whose direct parent, carries
    // a T; null when none does.
    template <class T>
    T* GetTouchObjectIncludeChild2D() const {
        for (engine::SceneObject* hit : ObjectsUnderPointer()) {
            if (T* t = hit->GetComponent<T>()) return t;
            if (engine::Transform* parent = hit->transform()->parent())
                if (T* t = parent->gameObject()->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // The first collider along the main camera's ray through the pointer whose own object
    // carries a T.
    template <class T>
    T* GetTouchObject() const {
        return FirstWith<T>(ObjectsAlongCameraRay());
    }
    // The same search for the colliders at a world point.
    template <class T>
    T* GetTouchObject(engine::Vector3 worldPos) const {
        return FirstWith<T>(ObjectsAtWorldPoint(worldPos));
    }

    static void Describe(engine::TypeBuilder<InputManager>& t);

private:
    void CheckSwipe();
    // The objects of the colliders hit, in the order the query returns them.
    std::vector<engine::SceneObject*> ObjectsUnderPointer() const;
    std::vector<engine::SceneObject*> ObjectsAlongCameraRay() const;
    std::vector<engine::SceneObject*> ObjectsAtWorldPoint(engine::Vector3 worldPos) const;
    engine::Vector3 ScreenToWorld(engine::Vector3 screen) const;

    template <class T>
    static T* FirstWith(const std::vector<engine::SceneObject*>& hits) {
        for (engine::SceneObject* hit : hits)
            if (T* t = hit->GetComponent<T>()) return t;
        return nullptr;
    }
};

}  // namespace game
