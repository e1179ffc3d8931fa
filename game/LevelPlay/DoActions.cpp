/*
 * Plays the action list on request through the base's Fire, giving the object itself as the step
 * to report.
 */
#include "game/LevelPlay/DoActions.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Time.hpp"

namespace game {

void DoActions::DoListActions() {
    // A call made while the list plays is dropped, not queued.
    if (isActing) return;
    Fire(gameObject());
}

void DoActions::Describe(engine::TypeBuilder<DoActions>& t) {
    t.Field("actions", &DoActions::actions);
    t.Method("DoListActions", &DoActions::DoListActions);
}

}  // namespace game
