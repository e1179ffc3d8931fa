#pragma once
// Fades a sprite's alpha from `from` to `to` over `duration` seconds, after `startDelay` seconds
// when that is positive. The delayed fade does nothing once the sprite or this is gone.
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SpriteRenderer.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class FadeSprite final : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float startDelay = 0.0f;

    void Fade();

    static void Describe(engine::TypeBuilder<FadeSprite>& t);

private:
    void Run();
};

}  // namespace game
