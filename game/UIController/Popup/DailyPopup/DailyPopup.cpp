#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void DailyPopup::CheckReward() {
    ++rewardChecks;
}

void DailyPopup::OnOpen() {
    gameObject()->SetActive(true);
}

void DailyPopup::Describe(engine::TypeBuilder<DailyPopup>& t) {
    t.Method("CheckReward", &DailyPopup::CheckReward);
    t.Method("OnOpen", &DailyPopup::OnOpen);
}

}  // namespace game
