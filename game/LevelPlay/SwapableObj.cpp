/*
 * Trigger messages keep two facts up to date: which other piece is touched (otherDrag and
 * otherSwap) and whether the target is touched (isTarget). SwapPosition uses the first to exchange
 * places, and Check uses the second to report a hit once the exchange has ended.
 */
#include "game/LevelPlay/SwapableObj.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"

namespace game {

namespace {
constexpr float kSwapDuration = 0.25f;
}  // namespace

void SwapableObj::Start() {
    thisDrag = GetComponent<DragableObject>();
    gameObject()->tag = kTag;
}

void SwapableObj::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::SceneObject* obj = other ? other->gameObject() : nullptr;
    if (!obj) return;
    if (obj->CompareTag(kTag)) {
        // A piece entered later replaces the earlier one, so the swap is made with the last one
        // entered.
        otherDrag = obj->GetComponent<DragableObject>();
        otherSwap = obj->GetComponent<SwapableObj>();
    }
    // Tested apart from the tag, since the target may be any object, not just another piece.
    if (obj == target.Get()) isTarget = true;
}

void SwapableObj::OnTriggerExit2D(engine::Collider2D* other) {
    engine::SceneObject* obj = other ? other->gameObject() : nullptr;
    if (!obj) return;
    // Whichever piece was remembered is forgotten, even when another one is left.
    if (obj->CompareTag(kTag)) {
        otherDrag = nullptr;
        otherSwap = nullptr;
    }
    if (obj == target.Get()) isTarget = false;
}

void SwapableObj::SwapPosition() {
    DragableObject* mine = thisDrag.Get();
    DragableObject* theirs = otherDrag.Get();
    if (!mine || !theirs || !otherSwap) return;
    // Home positions are local, as the draggable objects keep them.
    const engine::Vector3 a = mine->initPosition();
    // Both homes are read before anything moves. With homes (0,0) and (3,0), this piece is set on
    // (3,0) and the other one slides to (0,0).
    const engine::Vector3 b = theirs->initPosition();
    transform()->SetLocalPosition(b);
    mine->ResetInitPos();
    engine::Ref<SwapableObj> self(this);
    // Copied because a trigger exit during the slide may clear otherSwap before the completion
    // runs.
    engine::Ref<SwapableObj> peer = otherSwap;
    engine::Ref<DragableObject> peerDrag(theirs);
    engine::DOLocalMove(theirs->transform(), a, kSwapDuration).OnComplete([self, peer, peerDrag] {
        SwapableObj* s = self.Get();
        if (!s) return;
        engine::Log::Info(s->gameObject()->name() + " SwapPosition");
        if (DragableObject* d = peerDrag.Get()) d->ResetInitPos();
        // Both checks wait for the end of the slide, so they read isTarget as the trigger messages
        // have left it by then.
        s->Check();
        if (SwapableObj* p = peer.Get()) p->Check();
    });
}

void SwapableObj::Check() {
    if (!isTarget) return;
    const std::string& name = gameObject()->name();
    engine::Log::Info(name + " check next step.");
    GameController* gc = GameController::Instance.Get();
    // Without a controller or a current level only the hint report is left out; hitTrueTarget is
    // still raised.
    if (Level* level = gc ? gc->currentLevel.Get() : nullptr) level->CheckNextHintStep(target.Get());
    engine::Log::Info(name + " hit true target");
    hitTrueTarget.Invoke();
}

void SwapableObj::Describe(engine::TypeBuilder<SwapableObj>& t) {
    t.Field("thisDrag", &SwapableObj::thisDrag);
    t.Field("otherDrag", &SwapableObj::otherDrag);
    t.Field("otherSwap", &SwapableObj::otherSwap);
    t.Field("target", &SwapableObj::target);
    t.Field("isTarget", &SwapableObj::isTarget);
    t.Field("hitTrueTarget", &SwapableObj::hitTrueTarget);
    t.Method("SwapPosition", &SwapableObj::SwapPosition);
    t.Method("Check", &SwapableObj::Check);
}

}  // namespace game
