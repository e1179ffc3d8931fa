#include "game/UIController/Popup/Room/RoomWalk.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Time.hpp"

namespace game {

void RoomWalk::Face(engine::Transform& t, bool left) {
    const engine::Vector3 s = t.localScale();
    t.SetLocalScale({left ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
}

void RoomWalk::Start(engine::Behaviour& owner, engine::Transform& mover, engine::Vector3 target, float speed,
                     Callback onCompleted) {
    Stop(owner);
    Face(mover, target.x < mover.position().x);
    const uint64_t serial = ++serial_;
    engine::RoutineHandle h = owner.StartCoroutine(
        Walk(this, serial, engine::Ref<engine::Transform>(&mover), target, speed, std::move(onCompleted)));
    // A walk already at its target has finished (and may have started the next one) inside
    // StartCoroutine: keep only the handle of a walk still running.
    if (serial_ == serial && finished_ != serial) handle = h;
}

void RoomWalk::Stop(engine::Behaviour& owner) {
    if (handle) owner.StopCoroutine(handle);
    handle = {};
    ++serial_;
}

engine::Routine RoomWalk::Walk(RoomWalk* walk, uint64_t serial, engine::Ref<engine::Transform> mover,
                               engine::Vector3 target, float speed, Callback onCompleted) {
    while (engine::Transform* t = mover.Get()) {
        const engine::Vector3 p = t->position();
        const float dx = target.x - p.x;
        const float dy = target.y - p.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance <= arriveDistance) {
            t->SetPosition(target);
            break;
        }
        const float step = std::min(distance, speed * engine::Time::deltaTime);
        t->SetPosition({p.x + dx / distance * step, p.y + dy / distance * step, 0.0f});
        co_await engine::NextFrame{};
    }
    if (!mover) co_return;
    // Done before the completion, which may start the walker's next walk.
    walk->finished_ = serial;
    if (walk->serial_ == serial) walk->handle = {};
    if (onCompleted) onCompleted();
}

}  // namespace game
