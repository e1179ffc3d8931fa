#pragma once
// Makes an object patrol between two points while the component's object is switched on: there
// and back (Yoyo) or there and start over (Straitgh), optionally mirroring the moved object in
// the middle of each end pause. Level content pauses and resumes it through bound events, and
// it can freeze by itself when the level ends ("GameFinish").
//
// The points are offsets from the component's own world position, read at the start of every
// leg. Every wait and step is on scaled game time. After any pause the mover finishes the
// interrupted leg and end pause and then goes on to and fro, whatever its move type.
#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/Transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class MoveObjBetween2Point final : public engine::Behaviour {
public:
    enum class MoveType : int32_t { Yoyo = 0, Straitgh = 1 };
    enum class FlipEnum : int32_t { X = 0, Y = 1, Both = 2 };

    MoveType _moveType = MoveType::Yoyo;
    bool loop = true;
    engine::Ref<engine::Transform> objToMove;
    engine::Vector3 pos1;
    engine::Vector3 pos2;
    float moveSpeed = 0.0f;  // world units per second; must be positive
    float sleepBetweenMoves = 0.0f;
    float DelayStart = 0.0f;
    bool flipWhenReturn = false;
    FlipEnum flip = FlipEnum::X;
    bool stopWhenGameFinish = false;
    bool onEnableResetRotation = false;
    bool isReturning = false;
    engine::Event<> beforeMove;
    engine::RoutineHandle moveCo;
    engine::Quaternion initialRotation;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the routine of the move type into moveCo, stopping any routine still held there.
    void DoMove();
    engine::Routine MoveObjectYoyo();
    engine::Routine MoveObjectRestart();
    engine::Routine ContinueMoveObjectLoop();
    // One leg: starts on startPos, ends exactly on endPos.
    engine::Routine MoveObject(engine::Vector3 startPos, engine::Vector3 endPos);
    void Flip();
    void PauseMovementCoroutine();
    void PauseMoveInSeconds(float seconds);
    void ResumeMovementCoroutine();

    engine::Vector3 Point1() const;
    engine::Vector3 Point2() const;

    static void Describe(engine::TypeBuilder<MoveObjBetween2Point>& t);

private:
    // The end pause: half, the flip when asked, half.
    engine::Routine EndPause();
    // Counts switch-ons, so a delayed start knows whether a newer one has begun.
    uint64_t enableCount_ = 0;
};

}  // namespace game
