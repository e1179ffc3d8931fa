#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"

namespace game {

void DailyPopup::CheckReward() {
    ++rewardChecks;
}

void DailyPopup::Describe(engine::TypeBuilder<DailyPopup>& t) {
    t.Method("CheckReward", &DailyPopup::CheckReward);
}

}  // namespace game
