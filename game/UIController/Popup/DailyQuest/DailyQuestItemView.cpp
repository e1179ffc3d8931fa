/*
 * Draws a daily quest row and stores the claim flags of rows and trophies. Both types keep their
 * flag in the preferences, under a key made from the quest's ID or the trophy's points, so it
 * outlives the object. A row's UpdateUI chooses between the tick, claim and go-to buttons from
 * that flag and the earned amount, and a claim sets the flag and then redraws.
 */
#include "game/UIController/Popup/DailyQuest/DailyQuestItemView.hpp"

#include <algorithm>

#include "engine/Prefs.hpp"
#include "engine/Registry.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/UIController.hpp"

namespace game {

namespace {

void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

// Only a stored 1 counts as set; a missing key reads as 0, so a new quest or trophy starts
// unclaimed.
bool ReadFlag(const std::string& key) {
    return engine::Prefs::GetInt(key, 0) == 1;
}

void WriteFlag(const std::string& key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

}  // namespace

bool DailyQuestItemView::IsClaim() const {
    return ReadFlag(ClaimKey(ID));
}
void DailyQuestItemView::SetIsClaim(bool value) {
    WriteFlag(ClaimKey(ID), value);
}

void DailyQuestItemView::UpdateUI() {
    Show(_btnClaim, false);
    Show(_btnGoto, false);
    Show(_btnTick, false);
    engine::Image* bar = _progressImage.Get();
    if (IsClaim()) {
        if (bar) bar->fillAmount = 1.0f;
        Show(_btnTick, true);
        return;
    }
    // With a target of 4, 1 earned gives 0.25 and the go-to button, and 4 earned gives 1 and the
    // claim button. A target of 0 avoids the division, counts as full and can be claimed at once.
    const float progress = _amount > 0 ? static_cast<float>(earned) / static_cast<float>(_amount) : 1.0f;
    if (bar) bar->fillAmount = std::clamp(progress, 0.0f, 1.0f);
    Show(earned < _amount ? _btnGoto : _btnClaim, true);
}

void DailyQuestItemView::OnClaimButtonClick() {
    // The flag has to be set before UpdateUI, which reads it back to show the tick.
    SetIsClaim(true);
    UIController* ui = UIController::Instance.Get();
    if (DailyPopup* daily = ui ? ui->dailyPopup.Get() : nullptr) daily->ShowHideNotification();
    UpdateUI();
}

void DailyQuestItemView::Describe(engine::TypeBuilder<DailyQuestItemView>& t) {
    t.Field("ID", &DailyQuestItemView::ID);
    t.Field("Type", &DailyQuestItemView::Type);
    t.Field("_amount", &DailyQuestItemView::_amount);
    t.Field("_progressImage", &DailyQuestItemView::_progressImage);
    t.Field("_btnClaim", &DailyQuestItemView::_btnClaim);
    t.Field("_btnGoto", &DailyQuestItemView::_btnGoto);
    t.Field("_btnTick", &DailyQuestItemView::_btnTick);
    t.Method("OnClaimButtonClick", &DailyQuestItemView::OnClaimButtonClick);
}

// The point value is the key, so two trophies with equal points would share one flag.
bool DailyQuestTrophy::IsClaim() const {
    return ReadFlag(ClaimKey(_point));
}
void DailyQuestTrophy::SetIsClaim(bool value) {
    WriteFlag(ClaimKey(_point), value);
}

void DailyQuestTrophy::UpdateUI() {
    if (engine::Button* button = _button.Get()) button->interactable = false;
}

void DailyQuestTrophy::Describe(engine::TypeBuilder<DailyQuestTrophy>& t) {
    t.Field("_button", &DailyQuestTrophy::_button);
    t.Field("_point", &DailyQuestTrophy::_point);
    t.Method("OnTrophyClick", &DailyQuestTrophy::OnTrophyClick);
}

}  // namespace game
