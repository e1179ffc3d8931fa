#pragma once
// The base of the level objects the player acts on. When its kind's condition is met an
// object fires: it reports the move to the level's hint tracking (" check true step."), a
// final step also shows its tick, hides the hint and blocks the level, and then its action
// list plays, one action after another. One frame after the last action has completed the
// object reports the step as done (" check next step."), raises `actionsCompleted` and, as a
// final step, hands over to the in-level screen, which wins the level.
//
// A list that never completes an action (a missing body, an unknown type) or is empty leaves
// the object acting for good: content is checked for that (see ContentCheck).
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneObject.hpp"
#include "game/LevelPlay/InteractAction.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Level;

class InteractableObj : public engine::Behaviour {
public:
    bool ignoreCheckHint = false;
    bool isFinalStep = false;
    engine::Ref<engine::SceneObject> tickObj;
    engine::Event<> beforeDoListActions;
    engine::Event<> actionsCompleted;
    bool isActing = false;

    // The set-up before the first frame: the tick mark starts off.
    void Start() override;

    // Plays one action and calls `actionCompleted` once when it is done (never, for an action
    // that cannot run). Delays and tween callbacks hold Refs only.
    void DoAction(const InteractAction& action, Callback actionCompleted);

    // This kind's action list.
    virtual std::vector<InteractAction>& Actions() = 0;

    static void Describe(engine::TypeBuilder<InteractableObj>& t);

protected:
    // The fire step: true-step report of `trueStepObj` (unless ignoreCheckHint, or when the
    // kind makes none), the final-step effects, then the list runner.
    void Fire(engine::SceneObject* trueStepObj, bool reportTrueStep = true);
    // The list runner; each kind starts it from its fire step only.
    engine::Routine RunList();
    // The end steps after the list; the default reports NextStepObject() with a log line.
    virtual void EndSteps();
    virtual engine::SceneObject* NextStepObject() { return gameObject(); }
    void ReportNextStep(bool log);
    void FinishList();

    static Level* LiveLevel();
};

}  // namespace game
