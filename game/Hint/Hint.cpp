#include "game/Hint/Hint.hpp"

#include "engine/Log.hpp"
#include "engine/Registry.hpp"

namespace game {

void Hint::ShowHint() {
    engine::Log::Info("Showed Hint " + gameObject()->name());
    gameObject()->SetActive(true);
    isShowingHint = true;
}

void Hint::HideHint() {
    gameObject()->SetActive(false);
    isShowingHint = false;
}

void Hint::CheckTrueStep(engine::SceneObject* /*obj*/) {}
void Hint::CheckNextStep(engine::SceneObject* /*obj*/) {}

void Hint::Describe(engine::TypeBuilder<Hint>& t) {
    t.Field("targetObject", &Hint::targetObject);
    t.Method("ShowHint", &Hint::ShowHint);
    t.Method("HideHint", &Hint::HideHint);
}

}  // namespace game
