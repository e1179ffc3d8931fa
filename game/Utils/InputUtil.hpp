#pragma once
// Whether the pointer is over a user-interface element; both pointer-driven scenes use it to
// ignore presses that land on the interface.
#include <functional>

#include "engine/Math.hpp"

namespace game {

class InputUtil {
public:
    static bool CheckTouchUI();

    // The interface's ray cast at a screen point (true when an element is hit). Until the
    // interface layer's event system is in, whoever builds the interface sets it; unset, no
    // element is ever under the pointer.
    static inline std::function<bool(engine::Vector2)> uiRaycast;
};

}  // namespace game
