#pragma once
// One walker's walk in a room (the character's or a pet's): a timed routine owned by a behaviour
// that moves a transform towards a target in the x-y plane at a steady speed on scaled game time,
// with z at 0 while it moves, and, once within 0.01 units, puts it exactly on the target (z
// included) and runs the completion once. Starting a walk stops the running one without its
// completion; so does stopping. The routine belongs to `owner`, so it also ends when the owner's
// object is hidden or destroyed.
#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/Transform.hpp"
#include "game/Utils/Callback.hpp"

namespace game {

class RoomWalk {
public:
    static constexpr float arriveDistance = 0.01f;

    // The walker faces the target first: x scale negative when the target lies to its left.
    void Start(engine::Behaviour& owner, engine::Transform& mover, engine::Vector3 target, float speed,
               Callback onCompleted);
    void Stop(engine::Behaviour& owner);
    bool IsWalking() const { return static_cast<bool>(handle); }

    // The running walk's routine, or none.
    engine::RoutineHandle handle;

    // x scale made negative (facing left) or positive, y and z unchanged.
    static void Face(engine::Transform& t, bool left);

private:
    static engine::Routine Walk(RoomWalk* walk, uint64_t serial, engine::Ref<engine::Transform> mover,
                                engine::Vector3 target, float speed, Callback onCompleted);
    uint64_t serial_ = 0;
    uint64_t finished_ = 0;
};

}  // namespace game
