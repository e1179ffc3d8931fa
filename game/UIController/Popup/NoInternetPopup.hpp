#pragma once
// The offline notice. Placeholder until the popups are built: opening and closing switch the
// notice's own object (the fade comes with the popup); it refuses to close while offline.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class NoInternetPopup final : public engine::Behaviour {
public:
    bool IsOpen = false;

    void OnOpen();
    void OnClose();

    static void Describe(engine::TypeBuilder<NoInternetPopup>& t);
};

}  // namespace game
