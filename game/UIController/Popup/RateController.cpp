/*
 * Decides at certain levels whether to open the rate prompt, and stores what that decision needs.
 * CheckRateStatus reads the current level from GameController and compares it with the highest
 * level prompted so far and the rated flag, both kept in the preferences.
 */
#include "game/UIController/Popup/RateController.hpp"

#include "engine/Prefs.hpp"
#include "engine/Registry.hpp"
#include "game/GameController/GameController.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

bool RateController::HasRate() {
    return engine::Prefs::GetInt(HasRateKey, 0) == 1;
}

void RateController::SetHasRate(bool value) {
    engine::Prefs::SetInt(HasRateKey, value ? 1 : 0);
}

int RateController::RateLevel() {
    return engine::Prefs::GetInt(RateLevelKey, 0);
}

void RateController::SetRateLevel(int value) {
    engine::Prefs::SetInt(RateLevelKey, value);
}

void RateController::Awake() {
    Instance = this;
}

void RateController::CheckRateStatus() {
    GameController* gc = GameController::Instance.Get();
    if (!gc) return;
    const int level = gc->currentLevelID;
    // Each listed level prompts once: at level 16 with 6 stored, the prompt opens and 16 is
    // stored. Playing 16 or 6 again then fails the comparison, and level 36 still passes unless
    // the player has rated.
    if ((level == 6 || level == 16 || level == 36) && RateLevel() < level && !HasRate()) {
        ShowRatePopup();
        SetRateLevel(level);
    }
}

void RateController::ShowRatePopup() {
    // The delayed call captures the popup reference, not this, and tests it when it fires, since
    // the popup may be gone by then.
    engine::Ref<RatePopup> popup = ratePopup;
    TaskUtil::Delay(0.5f, [popup] {
        if (RatePopup* p = popup.Get()) p->OnOpen();
    });
}

void RateController::Describe(engine::TypeBuilder<RateController>& t) {
    t.Field("ratePopup", &RateController::ratePopup);
    t.Method("CheckRateStatus", &RateController::CheckRateStatus);
    t.Method("ShowRatePopup", &RateController::ShowRatePopup);
}

}  // namespace game
