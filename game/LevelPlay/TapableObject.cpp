/*
 * A tap hands this object to Fire unless isActing is set; when the steps end, the next step is
 * reported before FinishList, or not at all if ignoreCheckHint is set.
 */
#include "game/LevelPlay/TapableObject.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Time.hpp"

namespace game {

void TapableObject::OnClick() {
    if (isActing) return;
    Fire(gameObject());
}

void TapableObject::EndSteps() {
    if (!ignoreCheckHint) ReportNextStep(false);
    FinishList();
}

void TapableObject::Describe(engine::TypeBuilder<TapableObject>& t) {
    t.Field("actions", &TapableObject::actions);
    t.Method("OnClick", &TapableObject::OnClick);
}

}  // namespace game
