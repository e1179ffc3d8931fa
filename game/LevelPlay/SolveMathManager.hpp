#pragma once
// The judge of a set of number dials: after every change of one of them it raises
// allMathSolved when every dial shows its answer (again on every later change that leaves
// them all right).
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Ref.hpp"
#include "game/LevelPlay/SolveMath.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SolveMathManager final : public engine::Behaviour {
public:
    std::vector<engine::Ref<SolveMath>> maths;
    engine::Event<> allMathSolved;

    // Every dial shows its answer; true for no dials.
    bool mathDone() const;

    // Subscribes to every dial; OnDestroy unsubscribes from those still there.
    void Start() override;
    void OnDestroy() override;
    void Check();

    static void Describe(engine::TypeBuilder<SolveMathManager>& t);
};

}  // namespace game
