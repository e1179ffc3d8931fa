/*
 * Runs a spin from the tap to the paid reward as a chain of callbacks. OnClickSpin asks for the
 * advertisement, its reward callback starts the wheel, the wheel's end handler calls
 * OnSpinComplete, and the granted reward finally calls OnClosePanelResult. spinRequested_ spans
 * that chain and blocks further taps. Each callback holds a Ref and looks the popup up again,
 * doing nothing if it is gone. Missing scene parts are mostly skipped over so that the chain still
 * reaches its end.
 */
#include "game/UIController/Popup/Spin/SpinPopup.hpp"

#include <fmt/format.h>

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/PopupCover.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/Spin/PickerWheel.hpp"
#include "game/UIController/Popup/Spin/RewardSpin.hpp"
#include "game/UIController/UIController.hpp"

namespace game {

namespace {

// Accepts null, so callers can pass an unset Ref's result straight in.
engine::Transform* TransformOf(const engine::Component* c) {
    return c ? c->transform() : nullptr;
}

void SetScale(engine::Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}

// Takes a pointer to member, so the clip is read only once a sound controller is known to exist.
void PlaySound(engine::AssetPtr<engine::AudioClip> SoundController::*clip) {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->*clip);
}

// The button grows back and then takes taps again.
void GrowButton(const engine::Ref<engine::Button>& button, std::function<void()> then) {
    engine::Transform* t = TransformOf(button.Get());
    if (!t) {
        // A missing button still runs the follow-up, since OnClosePanelResult relies on it to
        // clear spinRequested_.
        if (then) then();
        return;
    }
    engine::Ref<engine::Button> ref = button;
    engine::DOScale(t, 1.0f, SpinPopup::buttonDuration)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([ref, then = std::move(then)] {
            if (engine::Button* b = ref.Get()) b->interactable = true;
            if (then) then();
        });
}

}  // namespace

// A Coin reward of 50 reads "x50"; a Skin has no amount and shows an empty text.
std::string SpinPopup::AmountText(const RewardSpin& reward) {
    switch (reward.rewardType) {
        case RewardType::Skin:
            return "";
        case RewardType::NoAds1Day:
            return "1day";
        default:
            return fmt::format("x{}", reward.amount);
    }
}

void SpinPopup::OnOpen() {
    spinRequested_ = false;
    // The spin button starts at zero size and grows in the opening's completion, while the close
    // button is full size from the start.
    SetScale(TransformOf(btnSpin.Get()), 0.0f);
    SetScale(TransformOf(btnClose.Get()), 1.0f);
    if (PickerWheel* wheel = pickerWheel.Get()) wheel->Reset();
    gameObject()->SetActive(true);
    PopupCover::ShowCoinCounter();
    // Clears whatever an earlier spin left on the panel, so the popup never opens on an old
    // result.
    ResetPanelResult();
    engine::Ref<engine::Button> spin = btnSpin;
    BasePopup::OnOpen([spin] { GrowButton(spin, nullptr); }, nullptr);
    PopupCover::SetMenuNativeAdShown(false);
}

void SpinPopup::ResetPanelResult() {
    // Zero scale and zero alpha are the starting points of the tweens in OnSpinComplete; without
    // them the second result would appear at once instead of growing in.
    if (engine::SceneObject* item = resultItem.Get()) {
        SetScale(item->transform(), 0.0f);
        item->SetActive(false);
    }
    if (engine::Image* bg = panelResultBG.Get()) bg->color = {1.0f, 1.0f, 1.0f, 0.0f};
    if (engine::SceneObject* panel = panelResult.Get()) panel->SetActive(false);
}

void SpinPopup::OnClickSpin() {
    if (spinRequested_) return;
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    bridge->SendEventToFirebase("Lucky_Spin");
    // With nothing to show the request ends at once: the button stays free for another try.
    if (bridge->IsRewardedAdReady()) spinRequested_ = true;
    engine::Ref<SpinPopup> self(this);
    bridge->ShowRewardedAd([self] {
        SpinPopup* popup = self.Get();
        PickerWheel* wheel = popup ? popup->pickerWheel.Get() : nullptr;
        // Checked before the handlers are set, because replacing them during a running spin would
        // take away that spin's own end handler.
        if (!wheel || wheel->IsSpinning()) return;
        // Set again here because the readiness test above may have failed although the
        // advertisement then paid out.
        popup->spinRequested_ = true;
        // Both handlers must be in place before Spin, which calls the start handler immediately.
        wheel->OnSpinStart([self] {
            SpinPopup* p = self.Get();
            if (!p) return;
            if (engine::Button* spin = p->btnSpin.Get()) {
                // Taps are refused at once, not when the shrinking ends; GrowButton turns them
                // back on.
                spin->interactable = false;
                engine::DOScale(spin->transform(), 0.0f, buttonDuration).SetEase(engine::Ease::InExpo);
            }
            if (engine::Button* close = p->btnClose.Get())
                engine::DOScale(close->transform(), 0.0f, buttonDuration).SetEase(engine::Ease::InExpo);
        });
        wheel->OnSpinEnd([self](WheelPiece piece) {
            if (SpinPopup* p = self.Get()) p->OnSpinComplete(piece);
        });
        wheel->Spin();
        PlaySound(&SoundController::spinButton);
    });
}

void SpinPopup::OnSpinComplete(WheelPiece piece) {
    PlaySound(&SoundController::spinReward);
    RewardSpin* reward = piece.rewardSpin.Get();
    currentRewardSpin = reward;
    // Picture and text are taken now, before the wheel's Reset below lets a Skin piece draw its
    // next item. The panel thus keeps showing what was won.
    if (engine::Image* image = resultItemImage.Get())
        image->sprite = reward ? reward->spriteReward() : nullptr;
    currentResultContainer = resultItem;
    if (engine::Text* text = resultItemAmount.Get()) text->text = reward ? AmountText(*reward) : "";
    if (engine::SceneObject* panel = panelResult.Get()) panel->SetActive(true);
    if (engine::Image* bg = panelResultBG.Get())
        engine::DOFade(bg, 1.0f, resultDuration).SetEase(engine::Ease::OutExpo);
    engine::Ref<SpinPopup> self(this);
    // Runs once the item has grown to full size, or right away when there is no item to grow.
    auto grant = [self] {
        SpinPopup* p = self.Get();
        if (!p) return;
        if (RewardSpin* won = p->currentRewardSpin.Get()) {
            won->Rewarded([self] {
                if (SpinPopup* q = self.Get()) q->OnClosePanelResult();
            });
        } else {
            // A piece without a reward closes the panel directly, as no grant will call back.
            p->OnClosePanelResult();
        }
        // Must follow Rewarded, which marks the reward claimed; in the other order Refresh would
        // keep the old skin on offer. It does not wait for the grant's callback, so the wheel is
        // ready before the panel closes.
        if (PickerWheel* wheel = p->pickerWheel.Get()) wheel->Reset();
    };
    engine::SceneObject* item = resultItem.Get();
    if (!item) {
        grant();
        return;
    }
    item->SetActive(true);
    engine::DOScale(item->transform(), 1.0f, resultDuration).SetEase(engine::Ease::OutExpo).OnComplete(grant);
}

void SpinPopup::OnClosePanelResult() {
    if (engine::SceneObject* shown = currentResultContainer.Get()) {
        SetScale(shown->transform(), 0.0f);
        shown->SetActive(false);
    }
    engine::Ref<SpinPopup> self(this);
    // The block is lifted only when the button is back at full size, 0.25 s after the panel starts
    // to close.
    GrowButton(btnSpin, [self] {
        if (SpinPopup* p = self.Get()) p->spinRequested_ = false;
    });
    if (engine::Transform* close = TransformOf(btnClose.Get()))
        engine::DOScale(close, 1.0f, buttonDuration).SetEase(engine::Ease::OutExpo);
    engine::Ref<engine::SceneObject> panel = panelResult;
    if (engine::Image* bg = panelResultBG.Get()) {
        // The panel object stays active until its background has faded out; switching it off now
        // would cut the fade short.
        engine::DOFade(bg, 0.0f, buttonDuration).SetEase(engine::Ease::InExpo).OnComplete([panel] {
            if (engine::SceneObject* p = panel.Get()) p->SetActive(false);
        });
    } else if (engine::SceneObject* p = panel.Get()) {
        p->SetActive(false);
    }
}

void SpinPopup::OnClickClose() {
    OnClose();
}

void SpinPopup::OnClose() {
    engine::Ref<SpinPopup> self(this);
    BasePopup::OnClose([self] {
        UIController* ui = UIController::Instance.Get();
        const ShopPopup* shop = ui ? ui->shopPopup.Get() : nullptr;
        // The coin counter is hidden only over the shop, the level grid or the game screen;
        // elsewhere it is left as it is.
        if ((shop && shop->gameObject()->activeInHierarchy()) || PopupCover::SelectLevelOpen() ||
            PopupCover::GamePlayOpen())
            PopupCover::HideCoinCounter();
        if (SpinPopup* p = self.Get()) p->gameObject()->SetActive(false);
    });
    // Music and the native advertisement are switched back here, outside the closing's completion.
    if (SoundController* sound = SoundController::Instance.Get())
        sound->PlayBackgroundSound(sound->listMusicMainMenu);
    PopupCover::SetMenuNativeAdShown(true);
}

void SpinPopup::Describe(engine::TypeBuilder<SpinPopup>& t) {
    t.Field("btnClose", &SpinPopup::btnClose);
    t.Field("btnSpin", &SpinPopup::btnSpin);
    t.Field("panelResult", &SpinPopup::panelResult);
    t.Field("panelResultBG", &SpinPopup::panelResultBG);
    t.Field("resultItem", &SpinPopup::resultItem);
    t.Field("resultItemImage", &SpinPopup::resultItemImage);
    t.Field("resultItemAmount", &SpinPopup::resultItemAmount);
    t.Field("pickerWheel", &SpinPopup::pickerWheel);
    // The casts pick the versions without parameters, since the using declarations also bring in
    // the base's overloads.
    t.Method("OnOpen", static_cast<void (SpinPopup::*)()>(&SpinPopup::OnOpen));
    t.Method("OnClose", static_cast<void (SpinPopup::*)()>(&SpinPopup::OnClose));
    t.Method("OnClickSpin", &SpinPopup::OnClickSpin);
    t.Method("OnClickClose", &SpinPopup::OnClickClose);
}

}  // namespace game
