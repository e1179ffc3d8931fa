#pragma once
// Transform steps for level content to bind: reparent this object keeping its world position,
// or put it where another object is. A missing argument changes nothing.
#include "engine/Component.hpp"
#include "engine/Transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class TransformUtils final : public engine::Behaviour {
public:
    void SetParentTo(engine::Transform* parent);
    void SetPositionEqualTo(engine::Transform* target);

    static void Describe(engine::TypeBuilder<TransformUtils>& t);
};

}  // namespace game
