/*
 * Copies the line's points at set-up, then runs a cycle in which AnimateHand starts a path tween,
 * the tween's completion starts RepeateAnim, and that starts AnimateHand again. The pauses live in
 * coroutines, which hiding stops; the travel lives in the tween, whose callback checks the step
 * before going on.
 */
#include "game/Hint/DraggingHint.hpp"

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"

namespace game {

namespace {
constexpr float kStartPause = 0.6f;
constexpr float kRepeatPause = 0.5f;
}  // namespace

void DraggingHint::SetUp() {
    Hint::SetUp();
    SetHandActive(false);
    // Points already in the described field are replaced by the line's. Without a line the list
    // stays empty and AnimateHand ends before showing the hand.
    linePoints.clear();
    pointsCount = 0;
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        pointsCount = line->positionCount();
        for (int i = 0; i < pointsCount; ++i) linePoints.push_back(line->GetPosition(i));
    }
}

void DraggingHint::ShowHint() {
    Hint::ShowHint();
    StartCoroutine(AnimateHand());
}

engine::Routine DraggingHint::AnimateHand() {
    co_await engine::WaitForEndOfFrame{};
    Hand* hand = handTutorial.Get();
    if (!hand || linePoints.empty()) co_return;
    hand->gameObject()->SetActive(true);
    hand->transform()->SetPosition(linePoints.front());
    hand->PlayAnimStart(false);
    co_await engine::WaitForSeconds(kStartPause);
    // Looked up again because the hand may have been destroyed during the pause, leaving the
    // earlier pointer dangling.
    hand = handTutorial.Get();
    if (!hand) co_return;
    hand->PlayAnimMove();
    // The travel is not stopped by hiding: it ends with the hand off and starts no repeat.
    engine::Ref<DraggingHint> self(this);
    engine::Ref<Hand> handRef(hand);
    // The travel time grows with the number of points: 25 points at 0.04 s each take 1 s.
    engine::DOPath(hand->transform(), linePoints, animationDuration * static_cast<float>(linePoints.size()),
                   10)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, handRef] {
            if (Hand* h = handRef.Get()) h->gameObject()->SetActive(false);
            DraggingHint* step = self.Get();
            if (step && step->isShowingHint && step->isActiveAndEnabled())
                step->StartCoroutine(step->RepeateAnim());
        });
}

engine::Routine DraggingHint::RepeateAnim() {
    co_await engine::WaitForSeconds(kRepeatPause);
    StartCoroutine(AnimateHand());
}

void DraggingHint::HideHint() {
    SetHandActive(false);
    StopAllCoroutines();
    Hint::HideHint();
}

void DraggingHint::Describe(engine::TypeBuilder<DraggingHint>& t) {
    t.Field("lineRenderer", &DraggingHint::lineRenderer);
    t.Field("animationDuration", &DraggingHint::animationDuration);
    t.Field("linePoints", &DraggingHint::linePoints);
    t.Field("pointsCount", &DraggingHint::pointsCount);
}

}  // namespace game
