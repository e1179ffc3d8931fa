#include "game/UIController/Popup/Spin/SpinPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void SpinPopup::OnOpen() {
    ++openings;
    gameObject()->SetActive(true);
}

void SpinPopup::Describe(engine::TypeBuilder<SpinPopup>& t) {
    t.Method("OnOpen", &SpinPopup::OnOpen);
}

}  // namespace game
