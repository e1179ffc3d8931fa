/*
 * Runs one showing of the rate prompt: OnOpen resets and scales things in, a star tap either
 * schedules OnClose or reveals the rate button, and OnClose puts the scales back to zero. That
 * zero is the start value of the next opening's tweens, so opening and closing have to alternate.
 * Delayed steps hold Refs and look the object up again when they run.
 */
#include "game/UIController/Popup/RatePopup.hpp"

#include "engine/Registry.hpp"
#include "engine/Transform.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/Services/Bridge.hpp"
#include "game/UIController/Popup/RateController.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

namespace {

// Sets the scale at once, without a tween; an unset object is skipped.
void ScaleTo(const engine::Ref<engine::SceneObject>& obj, float scale) {
    if (engine::SceneObject* o = obj.Get()) o->transform()->SetLocalScale({scale, scale, scale});
}

}  // namespace

void RatePopup::OnOpen() {
    SetUp();
    gameObject()->SetActive(true);
    // SetUp leaves the container alone, so this growth starts from the zero that OnClose wrote.
    // OutBack overshoots 1 slightly before settling.
    if (engine::SceneObject* box = _container.Get())
        engine::DOScale(box->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    engine::Ref<engine::SceneObject> close = _btnX;
    TaskUtil::Delay(1.0f, [close] {
        if (engine::SceneObject* x = close.Get()) engine::DOScale(x->transform(), 1.0f, 0.25f);
    });
    if (UIController* ui = UIController::Instance.Get()) ui->FadeInPanel();
}

void RatePopup::Show() {
    OnOpen();
}

void RatePopup::SetUp() {
    for (const engine::Ref<engine::Image>& star : _starButtons)
        if (engine::Image* s = star.Get()) s->sprite = _starOff;
    ScaleTo(_btnX, 0.0f);
    ScaleTo(_btnRate, 0.0f);
}

// The third star gives index 2, which is below 3, so the prompt closes; the fourth gives 3 and the
// rate button grows to 1.25.
void RatePopup::OnStarClicked(engine::Image* star) {
    for (const engine::Ref<engine::Image>& s : _starButtons)
        if (engine::Image* image = s.Get()) image->sprite = _starOff;
    // Lit up to the tapped one; an image that is none of the stars lights them all.
    int tapped = -1;
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        engine::Image* image = _starButtons[i].Get();
        if (image) image->sprite = _starOn;
        // The test on image keeps an empty entry from matching a null star.
        if (image && image == star) {
            tapped = static_cast<int>(i);
            break;
        }
    }
    // No star matched, so the prompt stays open and the rate button stays as it is.
    if (tapped < 0) return;
    if (tapped < 3) {
        engine::Ref<RatePopup> self(this);
        TaskUtil::Delay(0.3f, [self] {
            if (RatePopup* popup = self.Get()) popup->OnClose();
        });
    } else if (engine::SceneObject* rate = _btnRate.Get()) {
        engine::DOScale(rate->transform(), 1.25f, 0.25f);
    }
}

void RatePopup::OnRateButtonClick() {
    // Both flags are set before the store opens, and also when there is no Bridge.
    LocalStorage::SetIsRated(true);
    RateController::SetHasRate(true);
    if (Bridge* bridge = Bridge::Instance()) bridge->OpenRate();
    OnClose();
}

void RatePopup::OnClose() {
    if (UIController* ui = UIController::Instance.Get()) ui->FadeOutPanel();
    ScaleTo(_btnX, 0.0f);
    ScaleTo(_btnRate, 0.0f);
    ScaleTo(_container, 0.0f);
    // Switched off last, once the scales are back at zero for the next opening.
    gameObject()->SetActive(false);
}

// The strings are separate from the members, so renaming a member leaves its registered name
// unchanged.
void RatePopup::Describe(engine::TypeBuilder<RatePopup>& t) {
    t.Field("_container", &RatePopup::_container);
    t.Field("_btnX", &RatePopup::_btnX);
    t.Field("_starButtons", &RatePopup::_starButtons);
    t.Field("_starOn", &RatePopup::_starOn);
    t.Field("_starOff", &RatePopup::_starOff);
    t.Field("_btnRate", &RatePopup::_btnRate);
    t.Method("OnOpen", &RatePopup::OnOpen);
    t.Method("Show", &RatePopup::Show);
    t.Method("SetUp", &RatePopup::SetUp);
    t.Method("OnStarClicked", &RatePopup::OnStarClicked);
    t.Method("OnRateButtonClick", &RatePopup::OnRateButtonClick);
    t.Method("OnClose", &RatePopup::OnClose);
}

}  // namespace game
