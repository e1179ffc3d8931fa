#pragma once
// One flying coin sprite. A flight is a routine on the sprite (scaled game time); starting a
// flight stops the one running.
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/Transform.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ObjFly final : public engine::Behaviour {
public:
    engine::RoutineHandle coFly;

    // The x and y of the world position; setting keeps the world z.
    engine::Vector2 Position() const;
    void SetPosition(engine::Vector2 p);

    // Curved flight to `target` (followed while it moves), ending exactly on it; `index` picks
    // the side of the curve.
    void FlyTo(engine::Ref<engine::Transform> target, float duration, Callback callBack, int index);
    // Straight eased flight to a point; a duration of 0 places the sprite at once.
    void FlyTo(engine::Vector2 position, float duration, Callback callBack);
    void FlySlowDownTo(engine::Vector2 position, float duration);

    void StartCoroutineCoFly(engine::Vector2 position, float duration, Callback callBack);
    void StartCoroutineCoFlyTransform(engine::Ref<engine::Transform> target, float duration,
                                      Callback callBack, int index);

    // Fast start, slow arrival: 1 + (t - 1)^3.
    static float GetX(float t);
    static engine::Vector2 QuadraticCurveLerp(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                              float t);
    static engine::Vector2 Lefp(engine::Vector2 a, engine::Vector2 b, float t);

    static void Describe(engine::TypeBuilder<ObjFly>& t);

private:
    engine::Routine CoFly(engine::Vector2 position, float duration, Callback callBack);
    engine::Routine CoFlyTransform(engine::Ref<engine::Transform> target, float duration, Callback callBack,
                                   int index);
};

}  // namespace game
