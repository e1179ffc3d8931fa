/*
 * Casts a ray through the current engine's event system at the mouse position, depth dropped, and
 * reports whether the hit list has entries.
 */
#include "game/Utils/InputUtil.hpp"

#include "engine/Engine.hpp"
#include "engine/EventSystem.hpp"
#include "engine/Input.hpp"

namespace game {

bool InputUtil::CheckTouchUI() {
    engine::Engine* engine = engine::Engine::Current();
    engine::EventSystem* events = engine ? engine->Find<engine::EventSystem>() : nullptr;
    if (!events) return false;
    const engine::Vector3 p = engine::Input::mousePosition();
    return !events->RaycastAll({p.x, p.y}).empty();
}

}  // namespace game
