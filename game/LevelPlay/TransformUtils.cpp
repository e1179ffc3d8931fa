/*
 * Two one-shot transform operations that level content can call by their registered names.
 */
#include "game/LevelPlay/TransformUtils.hpp"

#include "engine/Registry.hpp"

namespace game {

void TransformUtils::SetParentTo(engine::Transform* parent) {
    if (parent) transform()->SetParent(parent, true);
}

void TransformUtils::SetPositionEqualTo(engine::Transform* target) {
    // Copies the world position once; rotation and scale stay, and later moves of the target are
    // not followed.
    if (target) transform()->SetPosition(target->position());
}

void TransformUtils::Describe(engine::TypeBuilder<TransformUtils>& t) {
    t.Method("SetParentTo", &TransformUtils::SetParentTo);
    t.Method("SetPositionEqualTo", &TransformUtils::SetPositionEqualTo);
}

}  // namespace game
