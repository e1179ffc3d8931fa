#pragma once
// One pointer (button 0), sampled once per frame at the start of Engine::Tick. The front end or
// a test queues events; each frame applies the events queued since the last one. Positions are
// screen pixels with the origin at the bottom left.
#include <vector>

#include "engine/Math.hpp"

namespace engine {

struct PointerEvent {
    enum class Kind { Press, Move, Release } kind;
    Vector2 position;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static inline bool multiTouchEnabled = true;

    static void QueuePress(Vector2 p);
    static void QueueMove(Vector2 p);
    static void QueueRelease(Vector2 p);
    static void Queue(PointerEvent e);

    // Frame step 1.
    static void Sample();
    static void Reset();

private:
    static inline std::vector<PointerEvent> queue_;
    static inline bool down_ = false, held_ = false, up_ = false;
    static inline Vector2 position_;
};

}  // namespace engine
