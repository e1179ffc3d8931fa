/*
 * Up and Down both go through Step, which limits the value, redraws it with Show and only then
 * notifies, so a listener finds the new value already in place.
 */
#include "game/LevelPlay/SolveMath.hpp"

#include <algorithm>

#include "engine/Registry.hpp"

namespace game {

void SolveMath::Start() {
    Show();
}

void SolveMath::Show() {
    engine::SpriteRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    if (numbers.empty()) {
        renderer->sprite = nullptr;
        return;
    }
    // With 10 pictures last is 9, so a starting number of 12 draws picture 9; number itself stays
    // 12 until the next Step.
    const int last = static_cast<int>(numbers.size()) - 1;
    renderer->sprite = numbers[static_cast<size_t>(std::clamp(number, 0, last))];
}

void SolveMath::Step(int delta) {
    // An empty list keeps its value: there is no index to clamp to (checked in the content).
    if (!numbers.empty()) number = std::clamp(number + delta, 0, static_cast<int>(numbers.size()) - 1);
    Show();
    if (onValueChanged) onValueChanged();
}

void SolveMath::Up() {
    Step(1);
}
void SolveMath::Down() {
    Step(-1);
}

void SolveMath::Describe(engine::TypeBuilder<SolveMath>& t) {
    t.Field("answer", &SolveMath::answer);
    t.Field("number", &SolveMath::number);
    t.Field("_renderer", &SolveMath::_renderer);
    t.Field("numbers", &SolveMath::numbers);
    t.Method("Up", &SolveMath::Up);
    t.Method("Down", &SolveMath::Down);
}

}  // namespace game
