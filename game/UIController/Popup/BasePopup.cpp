/*
 * Animates a popup's background and content separately, and works with either of them missing.
 * Closing runs on two timers: the content goes after 0.125 s, and the background, the active flag
 * and the ad request follow at 0.25 s.
 */
#include "game/UIController/Popup/BasePopup.hpp"

#include <utility>

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/Services/Bridge.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

void BasePopup::OnOpen(Callback showComplete, Callback onUpdate) {
    isActive = true;
    engine::Image* bg = background.Get();
    engine::SceneObject* content = container.Get();
    // The start state is set before the objects are activated, so neither shows at full strength
    // for a moment.
    if (bg) bg->color = {1.0f, 1.0f, 1.0f, 0.0f};
    if (content) content->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (bg) bg->gameObject()->SetActive(true);
    if (content) content->SetActive(true);
    if (bg) engine::DOFade(bg, 1.0f, openDuration).SetEase(engine::Ease::OutExpo);
    if (content) {
        engine::DOScale(content->transform(), engine::Vector3{1.0f, 1.0f, 1.0f}, openDuration)
            .SetEase(engine::Ease::OutExpo)
            .OnUpdate([onUpdate] {
                if (onUpdate) onUpdate();
            })
            .OnComplete([showComplete] {
                if (showComplete) showComplete();
            });
    } else if (showComplete) {
        // Without content there is no tween to report its end, so the completion runs at once and
        // onUpdate is not called.
        showComplete();
    }
}

void BasePopup::OnClose(Callback nextAction) {
    // The delayed step holds its own reference to the content, so it does not need the popup
    // itself to survive the wait.
    engine::Ref<engine::SceneObject> content = container;
    TaskUtil::Delay(closeContentDelay, [content, nextAction] {
        if (nextAction) nextAction();
        if (engine::SceneObject* c = content.Get()) {
            c->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
            c->SetActive(false);
        }
    });
    engine::Ref<BasePopup> self(this);
    auto closed = [self] {
        if (BasePopup* p = self.Get()) {
            if (engine::Image* bg = p->background.Get()) bg->gameObject()->SetActive(false);
            p->isActive = false;
        }
        // Outside the check on the popup, so the ad request is made even if the popup has gone
        // meanwhile.
        if (LocalStorage::CurrentLevelID() >= 3) {
            if (Bridge* bridge = Bridge::Instance()) bridge->ShowInterstitialAd(false);
        }
    };
    if (engine::Image* bg = background.Get()) {
        engine::DOFade(bg, 0.0f, closeDuration).SetEase(engine::Ease::InExpo).OnComplete(closed);
    } else {
        // With no background to fade, a plain delay of the same length keeps the timing.
        TaskUtil::Delay(closeDuration, closed);
    }
}

void BasePopup::Describe(engine::TypeBuilder<BasePopup>& t) {
    t.Field("background", &BasePopup::background);
    t.Field("container", &BasePopup::container);
}

}  // namespace game
