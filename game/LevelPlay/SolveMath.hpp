#pragma once
// A number dial: shows the picture of its value `number` and steps it up or down within the
// pictures it has, without wrapping. Every step, also one held at an end, calls onValueChanged
// (the judge's check).
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SpriteRenderer.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SolveMath final : public engine::Behaviour {
public:
    Callback onValueChanged;  // code only: the judge subscribes
    int answer = 0;
    int number = 0;
    engine::Ref<engine::SpriteRenderer> _renderer;
    std::vector<engine::AssetPtr<engine::Sprite>> numbers;

    bool correctNumber() const { return answer == number; }

    void Start() override;
    void Up();
    void Down();

    static void Describe(engine::TypeBuilder<SolveMath>& t);

private:
    void Step(int delta);
    // The picture of `number`, the index clamped to the list; none for an empty list.
    void Show();
};

}  // namespace game
