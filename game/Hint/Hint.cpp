/*
 * Shows and hides one step and turns reported objects into calls on the live level, which it
 * reaches through GameController::Instance. Set-up runs from Start or ShowHint, whichever comes
 * first, and switches the listed objects once.
 */
#include "game/Hint/Hint.hpp"

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"

namespace game {

namespace {
Level* LiveLevel() {
    GameController* gc = GameController::Instance.Get();
    return gc ? gc->currentLevel.Get() : nullptr;
}
}  // namespace

void Hint::Start() {
    EnsureSetUp();
}

void Hint::EnsureSetUp() {
    if (setUpDone_) return;
    // Set before the call, so that a SetUp leading back here does not run a second time.
    setUpDone_ = true;
    SetUp();
}

void Hint::SetUp() {
    for (const auto& o : objShows)
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(true);
    // Runs second, so an object in both lists ends up off.
    for (const auto& o : objHides)
        if (engine::SceneObject* obj = o.Get()) obj->SetActive(false);
}

void Hint::SetHandActive(bool value) {
    if (Hand* hand = handTutorial.Get()) hand->gameObject()->SetActive(value);
}

void Hint::ShowHint() {
    engine::Log::Info("Showed Hint " + gameObject()->name());
    // Derived steps call this method before StartCoroutine, so their object is already switched on
    // when the routine starts.
    gameObject()->SetActive(true);
    isShowingHint = true;
    EnsureSetUp();
}

void Hint::HideHint() {
    gameObject()->SetActive(false);
    isShowingHint = false;
}

void Hint::CheckTrueStep(engine::SceneObject* obj) {
    // A null `obj` never matches, even when `targetDestination` is empty too; it counts as a wrong
    // move.
    if (obj && obj == targetDestination.Get()) {
        HideHint();
    } else if (Level* level = LiveLevel()) {
        level->ResetHint();
    }
}

// Leaves this step's own state alone and hands a match to the level, unlike CheckTrueStep, which
// hides the step itself.
void Hint::CheckNextStep(engine::SceneObject* obj) {
    Level* level = LiveLevel();
    if (!level) return;
    if (obj && obj == targetDestination.Get()) {
        level->NextHintStep();
    } else {
        level->ResetHint();
    }
}

void Hint::Describe(engine::TypeBuilder<Hint>& t) {
    t.Field("objShows", &Hint::objShows);
    t.Field("objHides", &Hint::objHides);
    t.Field("handTutorial", &Hint::handTutorial);
    t.Field("isShowingHint", &Hint::isShowingHint);
    t.Field("targetObject", &Hint::targetObject);
    t.Field("targetDestination", &Hint::targetDestination);
    t.Method("ShowHint", &Hint::ShowHint);
    t.Method("HideHint", &Hint::HideHint);
}

}  // namespace game
