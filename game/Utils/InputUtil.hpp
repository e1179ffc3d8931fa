#pragma once
// Whether the pointer is over a user-interface element; both pointer-driven scenes use it to
// ignore presses that land on the interface.
namespace game {

class InputUtil {
public:
    // True when the interface's ray cast at the pointer hits at least one element; false when
    // the engine has no interface event system.
    static bool CheckTouchUI();
};

}  // namespace game
