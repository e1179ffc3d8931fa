/*
 * Moves one object along straight legs with a single coroutine whose handle is kept in moveCo.
 * Switching on, a delayed start and DoMove lead to the routine of the move type, while resuming
 * leads to ContinueMoveObjectLoop; the code that stops a routine also empties the handle, which
 * lets a later resume start a new one. The routines are chains of MoveObject legs and waits. They
 * record the direction in isReturning before each leg, and together with the object's current
 * position that is all a resume needs to carry on.
 */
#include "game/LevelPlay/MoveObjBetween2Point.hpp"

#include <algorithm>
#include <limits>

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "game/Utils/Callback.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

// The offset is added in world space as it stands, so rotating or scaling this object does not
// turn or stretch the path.
engine::Vector3 MoveObjBetween2Point::Point1() const {
    return transform()->position() + pos1;
}
engine::Vector3 MoveObjBetween2Point::Point2() const {
    return transform()->position() + pos2;
}

void MoveObjBetween2Point::Awake() {
    // Taken once, before any movement, as the rotation that onEnableResetRotation restores at each
    // later switch-on.
    if (engine::Transform* moved = objToMove.Get()) initialRotation = moved->rotation();
}

void MoveObjBetween2Point::OnEnable() {
    ++enableCount_;
    // OnDisable tests the same flag and removes an equal binding, so the flag must keep its value
    // between switching on and off for the two calls to pair up.
    if (stopWhenGameFinish)
        EventDispacher::AddListener(EventName::GameFinish,
                                    Callback::Bind(this, &MoveObjBetween2Point::PauseMovementCoroutine));
    if (moveCo) StopCoroutine(moveCo);
    moveCo = {};
    if (onEnableResetRotation)
        if (engine::Transform* moved = objToMove.Get()) moved->SetRotation(initialRotation);
    // Raised at switch-on, before the delay is waited out, not when the first leg begins.
    beforeMove.Invoke();
    if (DelayStart > 0.0f) {
        // Acts only for the switch-on that scheduled it, and only while still switched on: an
        // off and on within the delay must not leave two routines moving one object.
        engine::Ref<MoveObjBetween2Point> self(this);
        // Example: the first switch-on stores 1; off and on again within the delay makes the count
        // 2, so the first callback finds 1 != 2 and leaves the start to the second.
        const uint64_t scheduledBy = enableCount_;
        TaskUtil::Delay(DelayStart, [self, scheduledBy] {
            MoveObjBetween2Point* m = self.Get();
            if (!m || !m->isActiveAndEnabled() || m->enableCount_ != scheduledBy) return;
            m->DoMove();
        });
    } else {
        DoMove();
    }
}

// Position and isReturning are left as they are, but the next switch-on goes through DoMove, so
// the patrol begins again at Point1 instead of finishing the interrupted leg.
void MoveObjBetween2Point::OnDisable() {
    if (moveCo) StopCoroutine(moveCo);
    moveCo = {};
    if (stopWhenGameFinish)
        EventDispacher::RemoveListener(EventName::GameFinish,
                                       Callback::Bind(this, &MoveObjBetween2Point::PauseMovementCoroutine));
}

void MoveObjBetween2Point::DoMove() {
    if (moveCo) StopCoroutine(moveCo);
    moveCo = {};
    switch (_moveType) {
        case MoveType::Yoyo:
            moveCo = StartCoroutine(MoveObjectYoyo());
            break;
        case MoveType::Straitgh:
            moveCo = StartCoroutine(MoveObjectRestart());
            break;
    }
}

engine::Routine MoveObjBetween2Point::MoveObject(engine::Vector3 startPos, engine::Vector3 endPos) {
    const engine::Vector3 leg = endPos - startPos;
    const float length = leg.magnitude();
    // A zero speed never arrives (the object stays on its start point); a zero leg ends at once.
    float totalTime = 0.0f;
    // A leg of 6 units at speed 2 takes 3 s; after 1.5 s the fraction is 0.5 and the object is
    // halfway. Both points are fixed for the whole leg, as they were passed by value.
    if (length > 0.0f)
        totalTime = moveSpeed > 0.0f ? length / moveSpeed : std::numeric_limits<float>::infinity();
    float elapsed = 0.0f;
    while (totalTime > elapsed) {
        // Looked up again on every frame because the object may be destroyed while the routine
        // waits; the timing then runs on without it.
        if (engine::Transform* moved = objToMove.Get())
            moved->SetPosition(startPos + leg * std::min(1.0f, elapsed / totalTime));
        elapsed += engine::Time::deltaTime;
        co_await engine::NextFrame{};
    }
    // The loop ends as soon as elapsed reaches totalTime, before that last step is drawn, so
    // without this line the object would stop short of the end.
    if (engine::Transform* moved = objToMove.Get()) moved->SetPosition(endPos);
}

// With sleepBetweenMoves at 2 the flip comes after 1 s and the next leg after 2 s.
// MoveObjectRestart does not use this pause, so flipWhenReturn has no effect there.
engine::Routine MoveObjBetween2Point::EndPause() {
    co_await engine::WaitForSeconds(sleepBetweenMoves * 0.5f);
    if (flipWhenReturn) Flip();
    co_await engine::WaitForSeconds(sleepBetweenMoves * 0.5f);
}

// The test comes last, so one full round is made even with loop off. A round passes two end
// pauses, hence two flips, which bring the x and y scale back to their signs at its start.
engine::Routine MoveObjBetween2Point::MoveObjectYoyo() {
    do {
        isReturning = false;
        co_await MoveObject(Point1(), Point2());
        co_await EndPause();
        // Set before the leg and kept through the following pause, so an interruption in either
        // one resumes towards Point1.
        isReturning = true;
        co_await MoveObject(Point2(), Point1());
        co_await EndPause();
    } while (loop);
}

// There is no leg back: the first step of the next MoveObject puts the object straight on Point1
// again.
engine::Routine MoveObjBetween2Point::MoveObjectRestart() {
    do {
        isReturning = false;
        co_await MoveObject(Point1(), Point2());
        co_await engine::WaitForSeconds(sleepBetweenMoves);
    } while (loop);
}

engine::Routine MoveObjBetween2Point::ContinueMoveObjectLoop() {
    engine::Transform* moved = objToMove.Get();
    // Starting from where the object stands keeps the speed unchanged: with 2 units left at speed
    // 2 the rest of the leg takes 1 s.
    const engine::Vector3 from = moved ? moved->position() : Point1();
    if (isReturning) {
        co_await MoveObject(from, Point1());
        co_await EndPause();
    } else {
        // This branch also makes the way back, because MoveObjectYoyo starts at Point1 and the
        // object would otherwise jump there from Point2.
        co_await MoveObject(from, Point2());
        co_await EndPause();
        isReturning = true;
        co_await MoveObject(Point2(), Point1());
        co_await EndPause();
    }
    // Replaces itself in moveCo; this routine ends right after.
    moveCo = StartCoroutine(MoveObjectYoyo());
}

void MoveObjBetween2Point::Flip() {
    engine::Transform* moved = objToMove.Get();
    if (!moved) return;
    const engine::Vector3 s = moved->localScale();
    switch (flip) {
        case FlipEnum::X:
            moved->SetLocalScale({-s.x, s.y, 0.0f});
            break;
        case FlipEnum::Y:
            moved->SetLocalScale({s.x, -s.y, 0.0f});
            break;
        case FlipEnum::Both:
            moved->SetLocalScale({-s.x, -s.y, -s.z});
            break;
    }
}

void MoveObjBetween2Point::PauseMovementCoroutine() {
    if (!moveCo) return;
    StopCoroutine(moveCo);
    moveCo = {};
}

// The pause begins at once; `seconds` is how long it lasts. If the movement was started again in
// the meantime, the late resume finds moveCo set and does nothing.
void MoveObjBetween2Point::PauseMoveInSeconds(float seconds) {
    PauseMovementCoroutine();
    engine::Ref<MoveObjBetween2Point> self(this);
    TaskUtil::Delay(seconds, [self] {
        if (MoveObjBetween2Point* m = self.Get()) m->ResumeMovementCoroutine();
    });
}

void MoveObjBetween2Point::ResumeMovementCoroutine() {
    // A held routine must not be joined by a second one driving the same object, and the timer of
    // PauseMoveInSeconds may fire after the object was switched off.
    if (moveCo || !gameObject()->activeInHierarchy()) return;
    engine::Log::Info("Resume move coroutine");
    moveCo = StartCoroutine(ContinueMoveObjectLoop());
}

// The names are plain strings, separate from the identifiers, so renaming a member does not rename
// its entry. The running state in moveCo, initialRotation and enableCount_ is not registered.
void MoveObjBetween2Point::Describe(engine::TypeBuilder<MoveObjBetween2Point>& t) {
    t.Field("_moveType", &MoveObjBetween2Point::_moveType);
    t.Field("loop", &MoveObjBetween2Point::loop);
    t.Field("objToMove", &MoveObjBetween2Point::objToMove);
    t.Field("pos1", &MoveObjBetween2Point::pos1);
    t.Field("pos2", &MoveObjBetween2Point::pos2);
    t.Field("moveSpeed", &MoveObjBetween2Point::moveSpeed);
    t.Field("sleepBetweenMoves", &MoveObjBetween2Point::sleepBetweenMoves);
    t.Field("DelayStart", &MoveObjBetween2Point::DelayStart);
    t.Field("flipWhenReturn", &MoveObjBetween2Point::flipWhenReturn);
    t.Field("flip", &MoveObjBetween2Point::flip);
    t.Field("stopWhenGameFinish", &MoveObjBetween2Point::stopWhenGameFinish);
    t.Field("onEnableResetRotation", &MoveObjBetween2Point::onEnableResetRotation);
    t.Field("isReturning", &MoveObjBetween2Point::isReturning);
    t.Field("beforeMove", &MoveObjBetween2Point::beforeMove);
    t.Method("DoMove", &MoveObjBetween2Point::DoMove);
    t.Method("Flip", &MoveObjBetween2Point::Flip);
    t.Method("PauseMovementCoroutine", &MoveObjBetween2Point::PauseMovementCoroutine);
    t.Method("PauseMoveInSeconds", &MoveObjBetween2Point::PauseMoveInSeconds);
    t.Method("ResumeMovementCoroutine", &MoveObjBetween2Point::ResumeMovementCoroutine);
}

}  // namespace game
