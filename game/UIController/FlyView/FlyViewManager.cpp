/*
 * Turns a reward into a short stream of sprites. Collect adds the worth to coinFake and starts
 * CollectRoutine, which splits it over the sprites and starts one LaunchRoutine for each. A
 * landing sprite takes its share off coinFake, bumps the text, leaves listFlyObj and is destroyed;
 * once that list is empty the collection calls back. Flight callbacks run long after they are
 * made, so they hold Refs and check them before use.
 */
#include "game/UIController/FlyView/FlyViewManager.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Template.hpp"
#include "engine/TweenShortcuts.hpp"

namespace game {

FlyViewManager::Receive FlyViewManager::OnReceive() {
    // The Ref lets a sprite land after the manager is gone without touching it.
    engine::Ref<FlyViewManager> self(this);
    return [self](double n) {
        if (FlyViewManager* m = self.Get()) m->coinFake -= n;
    };
}

void FlyViewManager::Collect(double n, engine::Vector3 position, Callback callBack) {
    coinFake += n;
    StartCoroutine(CollectRoutine(n, position, std::move(callBack)));
}

void FlyViewManager::CollectInCenter(double n, Callback callBack) {
    // A zero amount returns without running callBack, so callers must not wait for it here.
    if (n == 0) return;
    Collect(n, CenterUIPos(), std::move(callBack));
}

void FlyViewManager::CollectFromMousePosition(double n, Callback callBack) {
    if (n == 0) return;
    Collect(n, MouseUIPos(), std::move(callBack));
}

engine::Vector3 FlyViewManager::CenterUIPos() const {
    const engine::Camera* camera = TargetCamera.Get() ? TargetCamera.Get() : engine::Camera::main();
    return camera ? camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}) : engine::Vector3{};
}

engine::Vector3 FlyViewManager::MouseUIPos() const {
    const engine::Camera* camera = TargetCamera.Get() ? TargetCamera.Get() : engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint(engine::Input::mousePosition()) : engine::Vector3{};
}

engine::Routine FlyViewManager::CollectRoutine(double n, engine::Vector3 position, Callback callBack) {
    if (n <= maxSprites) {
        for (int i = 0; i < n; ++i) {
            StartCoroutine(LaunchRoutine(1.0, position, i));
            engine::WaitForSeconds wait(spacing);
            co_await wait;
        }
    } else {
        // For n = 100, w is 12 and rest is 4: seven sprites carry 12 each and the last one 16, so
        // the shares add up to n.
        const double w = std::floor(n * 0.125);
        const double rest = n - maxSprites * w;
        for (int i = 1; i < maxSprites; ++i) {
            StartCoroutine(LaunchRoutine(w, position, i));
            engine::WaitForSeconds wait(spacing);
            co_await wait;
        }
        StartCoroutine(LaunchRoutine(w + rest, position, maxSprites));
    }
    engine::WaitUntil landed([this] { return listFlyObj.empty(); });
    co_await landed;
    if (callBack) callBack();
}

ObjFly* FlyViewManager::GenerateFlyObj(engine::Vector3 position) {
    ObjFly* original = coinFlyObj.Get();
    if (!original) {
        engine::Log::Error("FlyViewManager: no coin template; the coin lands without a sprite");
        return nullptr;
    }
    engine::SceneObject* clone = engine::Instantiate(*original->gameObject(), transform());
    if (!clone) return nullptr;
    clone->transform()->SetParent(flyObjParent.Get() ? flyObjParent.Get() : transform());
    clone->transform()->SetPosition(position);
    // The world position can leave the clone at another depth than its parent; a local z of 0 puts
    // it in the parent's plane.
    const engine::Vector3 local = clone->transform()->localPosition();
    clone->transform()->SetLocalPosition({local.x, local.y, 0.0f});
    clone->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The template waits switched off in the scene.
    clone->SetActive(true);
    ObjFly* obj = clone->GetComponent<ObjFly>();
    AddFlyObjToList(obj);
    return obj;
}

engine::Routine FlyViewManager::LaunchRoutine(double worth, engine::Vector3 position, int index) {
    ObjFly* obj = GenerateFlyObj(position);
    Receive receive = OnReceive();
    if (!obj) {
        // No sprite will land, so the share is taken off coinFake here.
        receive(worth);
        co_return;
    }
    // With a duration of 0 this places the sprite without a flight.
    obj->FlySlowDownTo({position.x, position.y}, 0.0f);
    engine::Ref<ObjFly> sprite(obj);
    co_await engine::NextFrame{};
    if (!sprite) {
        receive(worth);
        // Null matches no live sprite, so this drops the entries whose sprite has vanished and
        // lets the waiting collections finish.
        RemoveFlyObjToList(nullptr);
        co_return;
    }
    engine::Ref<FlyViewManager> self(this);
    sprite->FlyTo(
        targetTrans, flightDuration,
        [self, sprite, receive, worth] {
            // Runs when the sprite lands. The sprite leaves the list before it is destroyed, and
            // it is destroyed even if the manager is gone.
            receive(worth);
            if (FlyViewManager* m = self.Get()) {
                m->ZoomIcon();
                m->RemoveFlyObjToList(sprite.Get());
            }
            if (ObjFly* s = sprite.Get()) s->scene()->Destroy(s->gameObject());
        },
        index);
}

void FlyViewManager::AddFlyObjToList(ObjFly* obj) {
    if (obj) listFlyObj.emplace_back(obj);
}

void FlyViewManager::RemoveFlyObjToList(ObjFly* obj) {
    // Sprites destroyed from outside leave the list too, so no collection waits forever.
    std::erase_if(listFlyObj, [obj](const engine::Ref<ObjFly>& r) { return !r || r.Get() == obj; });
}

void FlyViewManager::ZoomIcon() {
    engine::Text* text = storeSth.Get();
    if (!text) return;
    engine::Ref<engine::Transform> t(text->transform());
    // Grows to 1.2 and returns to 1 in half a second; t is checked again because the text may
    // vanish meanwhile.
    engine::DOScale(t, 1.2f, 0.25f).OnComplete([t] {
        if (t) engine::DOScale(t, 1.0f, 0.25f);
    });
}

void FlyViewManager::Describe(engine::TypeBuilder<FlyViewManager>& t) {
    t.Field("coinFlyObj", &FlyViewManager::coinFlyObj);
    t.Field("storeSth", &FlyViewManager::storeSth);
    t.Field("targetTrans", &FlyViewManager::targetTrans);
    t.Field("flyObjParent", &FlyViewManager::flyObjParent);
    t.Field("storeObjParent", &FlyViewManager::storeObjParent);
}

}  // namespace game
