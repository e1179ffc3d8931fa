/*
 * Carries a fired level object from its trigger condition to the end of its step. Fire reports to
 * the level and starts RunList, which passes the actions one by one to DoAction and waits for each
 * completion callback. EndSteps then reports again and FinishList raises the closing event. The
 * kinds share isActing, which RunList sets and clears, and several of them read it to turn calls
 * away. The level is looked up afresh at each use, so the steps also run without one.
 */
#include "game/LevelPlay/InteractableObj.hpp"

#include <memory>

#include "engine/CurveSmoother.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

namespace {
// Seconds between a ShowHide action's completion and the actual switching.
constexpr float kShowHideDelay = 0.05f;
constexpr float kSmoothSegment = 0.15f;
constexpr int kPathResolution = 10;
}  // namespace

void InteractableObj::Start() {
    if (engine::SceneObject* tick = tickObj.Get()) tick->SetActive(false);
}

// Gives null when there is no controller or no current level, so callers test the result.
Level* InteractableObj::LiveLevel() {
    GameController* gc = GameController::Instance.Get();
    return gc ? gc->currentLevel.Get() : nullptr;
}

void InteractableObj::DoAction(const InteractAction& action, Callback actionCompleted) {
    using Type = InteractAction::ActionType;
    engine::Transform* acted = action.targetObj ? action.targetObj.Get() : transform();
    // The record is copied so that its events outlive this call.
    auto record = std::make_shared<InteractAction>(action);
    switch (action.type) {
        case Type::ShowHide: {
            // Completion comes first, so the list moves on before anything is switched: a Wait of
            // 1 second placed next starts right away, and the objects change 0.05 seconds into it.
            actionCompleted();
            TaskUtil::Delay(kShowHideDelay, [record] {
                for (const auto& o : record->shows)
                    if (engine::SceneObject* obj = o.Get()) obj->SetActive(true);
                for (const auto& o : record->hides)
                    if (engine::SceneObject* obj = o.Get()) obj->SetActive(false);
            });
            return;
        }
        case Type::Move: {
            std::vector<engine::Vector3> path;
            // Positions are taken once here; waypoints that move later do not bend the path.
            for (const auto& t : action.targetTrans)
                if (engine::Transform* p = t.Get()) path.push_back(p->position());
            if (action.smoothLineMove) path = engine::CurveSmoother::Smooth(path, kSmoothSegment);
            engine::DOPath(acted, path, action.actionDuration, kPathResolution)
                .SetEase(engine::Ease::InOutQuad)
                .OnComplete([record, actionCompleted] {
                    // The action's own event goes before the completion, so its handlers have run
                    // before the list can start the next action.
                    record->moveCompleted.Invoke();
                    actionCompleted();
                });
            return;
        }
        case Type::Rotate:
            // The angle is a target about z, not an amount to add.
            engine::DORotate(acted, {0.0f, 0.0f, action.targetAngle}, action.actionDuration,
                             engine::RotateMode::Fast)
                .OnComplete([record, actionCompleted] {
                    record->rotateCompleted.Invoke();
                    actionCompleted();
                });
            return;
        case Type::Scale: {
            if (engine::SceneObject* blur = action.blurObj.Get()) blur->SetActive(!blur->activeInHierarchy());
            // The start size is forced for an explicit target alone; the owning object scales from
            // whatever size it has.
            if (action.targetObj) {
                acted->SetLocalScale({action.startValue, action.startValue, action.startValue});
            }
            engine::DOScale(acted, action.endValue, action.actionDuration).OnComplete([actionCompleted] {
                actionCompleted();
            });
            return;
        }
        case Type::Wait:
            TaskUtil::Delay(action.actionDuration, [record, actionCompleted] {
                record->waitCompleted.Invoke();
                actionCompleted();
            });
            return;
        case Type::ShakePosition:
            engine::DOShakePosition(acted, action.actionDuration,
                                    {action.shakeStrength, action.shakeStrength, 0.0f}, action.shakeVibrato,
                                    action.shakeRandomness, false, true)
                .OnComplete([actionCompleted] { actionCompleted(); });
            return;
        case Type::Fade:
            // The start alpha is put on the whole set before any fade begins.
            for (const auto& s : action.spritesToFade)
                if (engine::SpriteRenderer* sprite = s.Get()) sprite->color.a = action.fadeFrom;
            for (const auto& s : action.spritesToFade)
                if (engine::SpriteRenderer* sprite = s.Get())
                    engine::DOFade(sprite, action.fadeTo, action.actionDuration);
            // Completion follows a timer instead of the fades, so an empty sprite list still
            // finishes after the duration.
            TaskUtil::Delay(action.actionDuration, actionCompleted);
            return;
        case Type::ControlRigidbody: {
            engine::Rigidbody2D* body = action.rb2d.Get();
            if (!body) {
                engine::Log::Error("MyDebug: Missing rb2d");
                // Leaves without completing, so RunList waits at this action and the end steps do
                // not come.
                return;
            }
            if (action.resetVelocity) {
                body->SetVelocity({0.0f, 0.0f});
                body->SetAngularVelocity(0.0f);
            }
            // Replaces the whole constraint set, including one the body had before.
            body->constraints = action.freeze ? engine::RigidbodyConstraints2D::FreezeAll
                                              : engine::RigidbodyConstraints2D::None;
            body->simulated = action.rb_simulated;
            actionCompleted();
            return;
        }
    }
    // Any other value does nothing and never completes.
}

// Does not test isActing itself; a kind that must not start a second list has to check before
// calling.
void InteractableObj::Fire(engine::SceneObject* trueStepObj, bool reportTrueStep) {
    if (reportTrueStep && !ignoreCheckHint) {
        engine::Log::Info(gameObject()->name() + " check true step.");
        // The report comes before the final step blocks the level, so the check still meets the
        // level as the player left it.
        if (Level* level = LiveLevel()) level->CheckTrueStep(trueStepObj);
    }
    if (isFinalStep) {
        if (engine::SceneObject* tick = tickObj.Get()) tick->SetActive(true);
        if (Level* level = LiveLevel()) {
            level->HideHint();
            // Set before the list starts, so the level is already blocked while the final actions
            // play.
            level->isBlocked = true;
        }
    }
    StartCoroutine(RunList());
}

// Runs the actions strictly in order through a shared counter. With two actions, the first is
// passed when the count reaches 1 and the second when it reaches 2. Each action must therefore
// complete once: a second call from the first action would let the second pass without waiting.
engine::Routine InteractableObj::RunList() {
    isActing = true;
    beforeDoListActions.Invoke();
    // Each action's completion counts up once; the next action starts when it has.
    auto completed = std::make_shared<size_t>(0);
    for (size_t index = 0; index < Actions().size(); ++index) {
        DoAction(Actions()[index], [completed] { ++*completed; });
        // A named awaitable: GCC 12 mishandles non-trivial temporaries inside co_await.
        const size_t* count = completed.get();
        engine::WaitUntil finished([count, index] { return *count > index; });
        // Actions that complete inside DoAction, such as ShowHide, skip the wait, so the next one
        // starts in the same pass.
        if (*completed <= index) co_await finished;
    }
    // An empty list ends here: the object stays acting and nothing more runs.
    if (Actions().empty()) co_return;
    // Cleared before the end steps because these may need the object idle: DragableObject's return
    // home refuses while the flag is set.
    isActing = false;
    co_await engine::NextFrame{};
    EndSteps();
}

// Tells the level which object's step is done. Callers pass false when they have written the log
// line themselves.
void InteractableObj::ReportNextStep(bool log) {
    if (log) engine::Log::Info(gameObject()->name() + " check next step.");
    if (Level* level = LiveLevel()) level->CheckNextHintStep(NextStepObject());
}

// An override has to end with FinishList, or actionsCompleted is not raised and a final step does
// not reach the in-level screen.
void InteractableObj::EndSteps() {
    if (!ignoreCheckHint) ReportNextStep(true);
    FinishList();
}

void InteractableObj::FinishList() {
    // Raised ahead of the final-step hand-over, so handlers run before the screen is called.
    actionsCompleted.Invoke();
    if (!isFinalStep) return;
    UIController* ui = UIController::Instance.Get();
    // Without a UI controller or an in-level screen the final step ends quietly here.
    if (GamePlay* screen = ui ? ui->gamePlay.Get() : nullptr) screen->OnSavePalOpen();
}

void InteractableObj::Describe(engine::TypeBuilder<InteractableObj>& t) {
    t.Field("ignoreCheckHint", &InteractableObj::ignoreCheckHint);
    t.Field("isFinalStep", &InteractableObj::isFinalStep);
    t.Field("tickObj", &InteractableObj::tickObj);
    t.Field("beforeDoListActions", &InteractableObj::beforeDoListActions);
    t.Field("actionsCompleted", &InteractableObj::actionsCompleted);
    t.Field("isActing", &InteractableObj::isActing);
}

}  // namespace game
