/*
 * Moves a sprite in the x-y plane, either straight to a point or along a curve to a transform that
 * may itself move. Both kinds of flight run as a coroutine held in coFly, so starting one ends the
 * other. They share the easing in GetX, set the exact end position after the loop and then run the
 * callback.
 */
#include "game/UIController/FlyView/ObjFly.hpp"

#include <algorithm>
#include <utility>

#include "engine/Registry.hpp"
#include "engine/Time.hpp"

namespace game {

engine::Vector2 ObjFly::Position() const {
    const engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

void ObjFly::SetPosition(engine::Vector2 p) {
    const engine::Vector3 old = transform()->position();
    // Keeps z, so a flight does not change the sprite's depth.
    transform()->SetPosition({p.x, p.y, old.z});
}

// Fast at first, then slowing: 0 gives 0, 0.5 gives 0.875 and 1 gives 1.
float ObjFly::GetX(float t) {
    const float u = t - 1.0f;
    return 1.0f + u * u * u;
}

engine::Vector2 ObjFly::Lefp(engine::Vector2 a, engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

engine::Vector2 ObjFly::QuadraticCurveLerp(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float t) {
    const engine::Vector2 ab = Lefp(a, b, t);
    const engine::Vector2 bc = Lefp(b, c, t);
    return Lefp(ab, bc, t);
}

void ObjFly::FlyTo(engine::Ref<engine::Transform> target, float duration, Callback callBack, int index) {
    StartCoroutineCoFlyTransform(std::move(target), duration, std::move(callBack), index);
}

void ObjFly::FlyTo(engine::Vector2 position, float duration, Callback callBack) {
    StartCoroutineCoFly(position, duration, std::move(callBack));
}

void ObjFly::FlySlowDownTo(engine::Vector2 position, float duration) {
    FlyTo(position, duration, nullptr);
}

void ObjFly::StartCoroutineCoFly(engine::Vector2 position, float duration, Callback callBack) {
    // The callback of a flight stopped here is not run.
    if (coFly) StopCoroutine(coFly);
    coFly = {};
    coFly = StartCoroutine(CoFly(position, duration, std::move(callBack)));
}

void ObjFly::StartCoroutineCoFlyTransform(engine::Ref<engine::Transform> target, float duration,
                                          Callback callBack, int index) {
    if (coFly) StopCoroutine(coFly);
    coFly = {};
    coFly = StartCoroutine(CoFlyTransform(std::move(target), duration, std::move(callBack), index));
}

engine::Routine ObjFly::CoFly(engine::Vector2 position, float duration, Callback callBack) {
    const engine::Vector2 start = Position();
    float t = 0.0f;
    // A zero duration skips the loop, which also avoids dividing by it.
    while (t < duration) {
        t += engine::Time::deltaTime;
        SetPosition(Lefp(start, position, std::clamp(GetX(t / duration), 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    SetPosition(position);
    if (callBack) callBack();
}

engine::Routine ObjFly::CoFlyTransform(engine::Ref<engine::Transform> target, float duration,
                                       Callback callBack, int index) {
    // Capturing target by reference works across frames because a coroutine keeps its own copy of
    // its parameters.
    auto targetPoint = [&target, this] {
        if (engine::Transform* t = target.Get()) {
            const engine::Vector3 p = t->position();
            return engine::Vector2{p.x, p.y};
        }
        return Position();  // a vanished target: land where the sprite is
    };
    float t = 0.0f;
    // From (0, 0) to an aim of (10, 6), an odd index puts the control point at (9, 4) and an even
    // one at (6, 4).
    const engine::Vector2 origin = Position();
    const engine::Vector2 aim = targetPoint();
    // Fixed for the whole flight; odd and even sprites bow to different sides.
    const engine::Vector2 control{index % 2 != 0 ? aim.x * 0.9f : (aim.x + origin.x) * 0.6f,
                                  (origin.y + aim.y) * 2.0f / 3.0f};
    while (t < duration) {
        t += engine::Time::deltaTime;
        // The target is read again on each step, so the end of the curve follows it while the
        // control point stays.
        SetPosition(QuadraticCurveLerp(origin, control, targetPoint(), GetX(t / duration)));
        co_await engine::NextFrame{};
    }
    SetPosition(targetPoint());
    if (callBack) callBack();
}

void ObjFly::Describe(engine::TypeBuilder<ObjFly>& /*t*/) {}

}  // namespace game
