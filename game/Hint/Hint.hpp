#pragma once
// One hint step of a level. It names the object the player must touch next (`targetObject`)
// and the object whose reports complete it (`targetDestination`). The level passes the moves
// its objects report to the current step: the right object's true-step report hides the step,
// its next-step report moves the level on, and any other object marks the level for reload.
// Shown, a step switches its object on and animates its tutorial hand.
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "game/HandTutorial/Hand.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Hint : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> objShows;
    std::vector<engine::Ref<engine::SceneObject>> objHides;
    engine::Ref<Hand> handTutorial;
    bool isShowingHint = false;
    engine::Ref<engine::SceneObject> targetObject;
    engine::Ref<engine::SceneObject> targetDestination;

    // The set-up runs once, the first time the step is shown.
    void Start() override;
    virtual void ShowHint();
    virtual void HideHint();
    virtual void CheckTrueStep(engine::SceneObject* obj);
    virtual void CheckNextStep(engine::SceneObject* obj);

    static void Describe(engine::TypeBuilder<Hint>& t);

protected:
    virtual void SetUp();
    // Runs the set-up now if it has not run: a step shown during a frame animates its hand at
    // that frame's end, before the engine would run Start.
    void EnsureSetUp();
    void SetHandActive(bool value);

private:
    bool setUpDone_ = false;
};

}  // namespace game
