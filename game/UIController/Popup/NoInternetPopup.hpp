#pragma once
// The offline notice, opened and closed by the game controller's connectivity watchdog. It
// refuses to close while the device reports no reachability.
#include "engine/CanvasGroup.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class NoInternetPopup final : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> _container;
    bool IsOpen = false;

    void OnOpen();
    void OnClose();

    static void Describe(engine::TypeBuilder<NoInternetPopup>& t);
};

}  // namespace game
