/*
 * Holds a button's ordinary click back until a press animation has played. OnPointerClick hands
 * the base click to ButtonClick as a callback, and ButtonClick chains two scale tweens, the last
 * of which runs it on completion. isAnimRun locks the button for the whole chain.
 */
#include "game/Utils/BaseButton.hpp"

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/SoundController/SoundController.hpp"

namespace game {

namespace {
constexpr float kHalfPress = 0.05f;
}

void BaseButton::OnPointerClick(const engine::PointerEventData& eventData) {
    engine::Ref<BaseButton> self(this);
    ButtonClick([self, eventData] {
        if (BaseButton* b = self.Get()) b->engine::Button::OnPointerClick(eventData);
    });
}

void BaseButton::ButtonClick(Callback callback) {
    // The lock also protects the scale: a press accepted mid-swell would read the enlarged scale
    // as the normal one and could leave the button bigger.
    if (isAnimRun) return;
    if (isSound)
        if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->mainButton);
    isAnimRun = true;
    const engine::Vector3 normal = transform()->localScale();
    const engine::Vector3 swollen{normal.x * percentScale / 100.0f, normal.y * percentScale / 100.0f, 0.0f};
    engine::Ref<BaseButton> self(this);
    engine::DOScale(transform(), swollen, kHalfPress)
        .SetUpdate(true)
        .OnComplete([self, normal, callback = std::move(callback)] {
            BaseButton* b = self.Get();
            // A button destroyed mid-animation drops its click.
            if (!b) return;
            engine::DOScale(b->transform(), normal, kHalfPress).SetUpdate(true).OnComplete([self, callback] {
                BaseButton* done = self.Get();
                if (!done) return;
                // Unlocked before the callback runs, so the callback may press this button again.
                done->isAnimRun = false;
                if (callback) callback();
            });
        });
}

void BaseButton::Describe(engine::TypeBuilder<BaseButton>& t) {
    t.Field("percentScale", &BaseButton::percentScale);
    t.Field("isAnimRun", &BaseButton::isAnimRun);
    t.Field("isSound", &BaseButton::isSound);
}

}  // namespace game
