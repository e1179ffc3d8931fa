#pragma once
// The spin wheel. Placeholder until the wheel is built: opening switches its own object on and
// counts the openings.
#include "engine/Component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SpinPopup final : public engine::Behaviour {
public:
    int openings = 0;

    void OnOpen();

    static void Describe(engine::TypeBuilder<SpinPopup>& t);
};

}  // namespace game
