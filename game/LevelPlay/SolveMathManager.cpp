/*
 * Start binds Check to the change callback of each dial, Check raises the event if mathDone
 * agrees, and OnDestroy removes the same bindings so that surviving dials do not call a destroyed
 * judge.
 */
#include "game/LevelPlay/SolveMathManager.hpp"

#include "engine/Registry.hpp"

namespace game {

bool SolveMathManager::mathDone() const {
    for (const auto& m : maths) {
        const SolveMath* dial = m.Get();
        // A dial that no longer exists is passed over and cannot hold up the solution.
        if (dial && !dial->correctNumber()) return false;
    }
    return true;
}

void SolveMathManager::Start() {
    for (const auto& m : maths)
        if (SolveMath* dial = m.Get()) dial->onValueChanged += Callback::Bind(this, &SolveMathManager::Check);
}

void SolveMathManager::OnDestroy() {
    for (const auto& m : maths)
        if (SolveMath* dial = m.Get()) dial->onValueChanged -= Callback::Bind(this, &SolveMathManager::Check);
}

void SolveMathManager::Check() {
    if (mathDone()) allMathSolved.Invoke();
}

void SolveMathManager::Describe(engine::TypeBuilder<SolveMathManager>& t) {
    t.Field("maths", &SolveMathManager::maths);
    t.Field("allMathSolved", &SolveMathManager::allMathSolved);
    t.Method("Check", &SolveMathManager::Check);
}

}  // namespace game
