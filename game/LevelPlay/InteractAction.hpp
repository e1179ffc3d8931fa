/*
 * Holds the settings for the steps that InteractableObj::DoAction carries out, with the fields of
 * the different types side by side. The type picks the branch there, and the events are raised by
 * the branches for moving, rotating and waiting.
 */
#pragma once
// One scripted action of a level object's action list: a plain record read from the level
// template. Which fields matter depends on `type`.
#include <vector>

#include "engine/Event.hpp"
#include "engine/Ref.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class InteractAction {
public:
    // Values as stored in the level templates.
    enum class ActionType : int32_t {
        // The numbers are stored in content, so a new type takes a new number and existing ones
        // keep theirs.
        ShowHide = 0,
        Move = 1,
        Rotate = 2,
        Scale = 3,
        Wait = 4,
        ShakePosition = 5,
        Fade = 6,
        ControlRigidbody = 7,
    };

    ActionType type = ActionType::ShowHide;
    engine::Ref<engine::Transform> targetObj;  // unset: the owning object
    float actionDuration = 0.0f;
    std::vector<engine::Ref<engine::SceneObject>> shows;
    // Switched after shows, so an object in both lists ends up hidden.
    std::vector<engine::Ref<engine::SceneObject>> hides;
    bool smoothLineMove = false;
    // Waypoints in order, read as world positions when the action starts; entries without an
    // object are skipped.
    std::vector<engine::Ref<engine::Transform>> targetTrans;
    engine::Event<> moveCompleted;
    float targetAngle = 0.0f;
    engine::Event<> rotateCompleted;
    // Applied when targetObj is set; otherwise scaling begins at the object's current size.
    float startValue = 0.0f;
    float endValue = 0.0f;
    // Toggled at the start of a Scale action: shown if hidden, hidden if active.
    engine::Ref<engine::SceneObject> blurObj;
    engine::Event<> waitCompleted;
    float shakeStrength = 0.0f;
    int shakeVibrato = 0;
    float shakeRandomness = 0.0f;
    float fadeFrom = 0.0f;
    float fadeTo = 0.0f;
    std::vector<engine::Ref<engine::SpriteRenderer>> spritesToFade;
    engine::Ref<engine::Rigidbody2D> rb2d;
    // Written in either case, so the default takes the body out of the simulation.
    bool rb_simulated = false;
    bool resetVelocity = false;
    // False lifts the body's constraints rather than leaving them as they were.
    bool freeze = false;

    static void Describe(engine::TypeBuilder<InteractAction>& t);

private:
    bool isShowHide() const { return type == ActionType::ShowHide; }
    bool isMove() const { return type == ActionType::Move; }
    bool isRotate() const { return type == ActionType::Rotate; }
    bool isScale() const { return type == ActionType::Scale; }
    bool isWait() const { return type == ActionType::Wait; }
    bool isShakePosition() const { return type == ActionType::ShakePosition; }
    bool isFade() const { return type == ActionType::Fade; }
    bool isControlRigidbody() const { return type == ActionType::ControlRigidbody; }
};

}  // namespace game
