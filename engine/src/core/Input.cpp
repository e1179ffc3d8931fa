/*
 * Folds queued pointer events into the state of a single pointer. Presses, moves and releases
 * collect in queue_, and Sample replays them in order into the flags and position that the getters
 * read, so queuing an event shows nothing until the next Sample.
 */
#include "engine/Input.hpp"

namespace engine {

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && down_;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && held_;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && up_;
}
Vector3 Input::mousePosition() {
    return {position_.x, position_.y, 0.0f};
}
int Input::touchCount() {
    return held_ || up_ ? 1 : 0;
}

void Input::QueuePress(Vector2 p) {
    Queue({PointerEvent::Kind::Press, p});
}
void Input::QueueMove(Vector2 p) {
    Queue({PointerEvent::Kind::Move, p});
}
void Input::QueueRelease(Vector2 p) {
    Queue({PointerEvent::Kind::Release, p});
}
void Input::Queue(PointerEvent e) {
    queue_.push_back(e);
}

void Input::Sample() {
    down_ = up_ = false;
    for (const PointerEvent& e : queue_) {
        position_ = e.position;
        switch (e.kind) {
            case PointerEvent::Kind::Press:
                // Only a change of held_ is an edge. A press and release in one batch set both
                // down_ and up_ and leave held_ false.
                if (!held_) down_ = true;
                held_ = true;
                break;
            case PointerEvent::Kind::Move:
                break;
            case PointerEvent::Kind::Release:
                if (held_) up_ = true;
                held_ = false;
                break;
        }
    }
    queue_.clear();
}

void Input::Reset() {
    queue_.clear();
    down_ = held_ = up_ = false;
    position_ = {};
    multiTouchEnabled = true;
}

}  // namespace engine
