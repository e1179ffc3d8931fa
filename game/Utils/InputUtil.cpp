#include "game/Utils/InputUtil.hpp"

#include "engine/Input.hpp"

namespace game {

bool InputUtil::CheckTouchUI() {
    if (!uiRaycast) return false;
    const engine::Vector3 p = engine::Input::mousePosition();
    return uiRaycast({p.x, p.y});
}

}  // namespace game
