/*
 * Shows or hides a decor item by the popup's record and plays its reaction to a tap. The flags are
 * independent, so one item may combine several reactions; OnChoose starts them and OnNormal undoes
 * them when the character leaves. Focus and pet reactions borrow the room's character: they send
 * it walking and do the rest in the arrival callback, which does not run if another walk takes
 * over. Pets also walk by themselves, with PetMoveToNext as its own completion callback.
 */
#include "game/UIController/Popup/Room/RoomItem.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/MeshRenderer.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "engine/TweenManager.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/Room/Room.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"

namespace game {

namespace {

// Uses track 0, so the new animation replaces the one running there. An empty name keeps the old
// one.
void Play(const engine::Ref<engine::SkeletonAnimation>& anim, const std::string& name, bool loop) {
    engine::SkeletonAnimation* a = anim.Get();
    if (!a || name.empty()) return;
    if (engine::AnimationState* state = a->state()) state->SetAnimation(0, name, loop);
}

// The character's drawing order; 0 without a renderer.
int PlayerOrder(const Room& room) {
    const engine::SkeletonAnimation* player = room.Player.Get();
    const engine::Renderer* r = player ? player->GetComponent<engine::Renderer>() : nullptr;
    return r ? r->sortingOrder : 0;
}

}  // namespace

void RoomItem::PlaySound() {
    if (!soundChoose) return;
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(soundChoose);
}

int RoomItem::Order() const {
    const engine::SpriteRenderer* r = spriteRenderer.Get();
    return r ? r->sortingOrder : 0;
}

void RoomItem::SetOrder(int order) {
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sortingOrder = order;
}

// Without a popup the item counts as not placed and is hidden.
void RoomItem::UpdateItemState() {
    RoomPopup* popup = Room::Popup();
    if (popup && popup->IsPlaced(ID)) {
        Enable();
    } else {
        Disable();
    }
}

void RoomItem::Enable() {
    // Comes first because PetMoveToNext starts no walk for an inactive object.
    gameObject()->SetActive(true);
    if (isSwapSprite)
        if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = onSprite;
    if (isChangeAnim) Play(skeletonAnimation, idleAnim, true);
    if (isPet) {
        if (engine::Transform* start = PickRandom<engine::Transform*>(LivePoints(petIdlePos), nullptr)) {
            // Remembered so that the first walk goes to a different point.
            currentTrans = start;
            transform()->SetPosition(start->position());
        }
        PetMoveToNext();
    }
    // The character was busy with the item this one replaces: it goes back to wandering.
    Room* owner = room.Get();
    RoomItem* focused = owner ? owner->currentItem.Get() : nullptr;
    // The room's current item is compared by group, so this also applies when the item itself is
    // the one in focus.
    if (focused && focused->RoomGroup == RoomGroup) owner->PlayerMoveToNext();
}

void RoomItem::Disable() {
    gameObject()->SetActive(false);
}

// The owner is stored before the state is applied, since Enable reads it.
void RoomItem::Initialize(Room* owner) {
    room = owner;
    UpdateItemState();
}

void RoomItem::OnChoose() {
    if (isShowHide) {
        // Each tap flips the objects, so a list with mixed states stays mixed.
        for (const engine::Ref<engine::SceneObject>& ref : objsShowHideTap)
            if (engine::SceneObject* obj = ref.Get()) obj->SetActive(!obj->activeInHierarchy());
    }
    if (isSwapSprite) {
        if (engine::SpriteRenderer* r = spriteRenderer.Get())
            r->sprite = r->sprite == onSprite ? offSprite : onSprite;
        // A focus item keeps its sound for the character's arrival.
        if (!isFocusAnim) PlaySound();
    }
    if (isChangeAnim) {
        Play(skeletonAnimation, clickAnim, false);
        PlaySound();
    }
    Room* owner = room.Get();
    engine::SkeletonAnimation* player = owner ? owner->Player.Get() : nullptr;
    if (isFocusAnim && owner && player) {
        engine::Tweens::Kill(player->transform());
        // Zero stands for not stored yet. The order has to be read before the walk, because the
        // arrival callback overwrites it.
        if (isChangeOrder && originalOrder == 0) originalOrder = Order();
        engine::Ref<RoomItem> self(this);
        // Without a focus point the character walks to the item's own position.
        const engine::Vector3 target = focusPos ? focusPos->position() : transform()->position();
        owner->PlayerMoveTo(Room::walkSpeed, target, [self] {
            RoomItem* item = self.Get();
            Room* r = item ? item->room.Get() : nullptr;
            if (!r) return;
            Play(r->Player, item->focusAnim, true);
            item->PlaySound();
            // One below the character, so the item is drawn behind it: with the character at 5 the
            // item gets 4. OnNormal puts the stored order back.
            if (item->isChangeOrder) item->SetOrder(PlayerOrder(*r) - 1);
        });
    }
    if (isPet && owner && player) {
        // The pet stands still first, since the target is worked out once from its present
        // position.
        coMoving.Stop(*this);
        Play(petSkeleton, petLoveAnim, true);
        engine::Tweens::Kill(player->transform());
        const engine::Vector3 pet = transform()->position();
        const float petScaleX = transform()->localScale().x;
        // The character stops on the side given by the sign of the pet's horizontal scale. With
        // the pet at x 2 and a distance of 1, a positive scale gives x 3 and a negative one x 1.
        const float side = petScaleX >= 0.0f ? petDistance : -petDistance;
        engine::Ref<RoomItem> self(this);
        owner->PlayerMoveTo(Room::walkSpeed, {pet.x + side, pet.y, pet.z}, [self] {
            RoomItem* item = self.Get();
            Room* r = item ? item->room.Get() : nullptr;
            engine::SkeletonAnimation* mc = r ? r->Player.Get() : nullptr;
            // The item, its room or the character may have gone during the walk.
            if (!mc) return;
            // Facing the pet: the opposite sign of the pet's own.
            RoomWalk::Face(*mc->transform(), item->transform()->localScale().x > 0.0f);
            Play(r->Player, item->playerLovePetAnim, true);
            item->PlaySound();
        });
    }
}

// Returns the item to rest: tapped objects hidden, the on sprite and idle animation back. Unlike
// OnChoose it does not toggle, so calling it twice gives the same look.
void RoomItem::OnNormal() {
    if (isShowHide) {
        for (const engine::Ref<engine::SceneObject>& ref : objsShowHideTap)
            if (engine::SceneObject* obj = ref.Get()) obj->SetActive(false);
    }
    if (isSwapSprite)
        if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = onSprite;
    if (isChangeAnim) Play(skeletonAnimation, idleAnim, true);
    if (isChangeOrder && isFocusAnim) SetOrder(originalOrder);
    // Focus items hide the same list even when isShowHide is off.
    if (isFocusAnim) {
        for (const engine::Ref<engine::SceneObject>& ref : objsShowHideTap)
            if (engine::SceneObject* obj = ref.Get()) obj->SetActive(false);
    }
    // The pet stood still for the character and now takes up its walk again.
    if (isPet) PetMoveToNext();
}

// Draws a point other than the current one; with none left the pet stays where it is.
void RoomItem::PetMoveToNext() {
    engine::Transform* next =
        PickRandom<engine::Transform*>(LivePoints(petIdlePos, currentTrans.Get()), nullptr);
    if (!next) return;
    currentTrans = next;
    // A hidden pet ends its chain here, and Enable starts a new one when the item is shown again.
    if (!gameObject()->activeInHierarchy()) return;
    PetMoveTo(next->position(), Callback::Bind(this, &RoomItem::PetMoveToNext));
}

void RoomItem::PetMoveTo(engine::Vector3 targetPos, Callback onCompleted) {
    // Stopped before the restart, so the pet has one walk at a time, for instance when Enable runs
    // on a pet already walking.
    coMoving.Stop(*this);
    Play(petSkeleton, petMoveAnim, true);
    coMoving.Start(*this, *transform(), targetPos, petSpeed, std::move(onCompleted));
}

// The owner, the current point, the stored order and the walk are not registered; they are set
// while the room runs.
void RoomItem::Describe(engine::TypeBuilder<RoomItem>& t) {
    t.Field("ID", &RoomItem::ID);
    t.Field("RoomGroup", &RoomItem::RoomGroup);
    t.Field("isShowHide", &RoomItem::isShowHide);
    t.Field("objsShowHideTap", &RoomItem::objsShowHideTap);
    t.Field("isSwapSprite", &RoomItem::isSwapSprite);
    t.Field("spriteRenderer", &RoomItem::spriteRenderer);
    t.Field("onSprite", &RoomItem::onSprite);
    t.Field("offSprite", &RoomItem::offSprite);
    t.Field("isChangeAnim", &RoomItem::isChangeAnim);
    t.Field("skeletonAnimation", &RoomItem::skeletonAnimation);
    t.Field("idleAnim", &RoomItem::idleAnim);
    t.Field("clickAnim", &RoomItem::clickAnim);
    t.Field("isFocusAnim", &RoomItem::isFocusAnim);
    t.Field("focusAnim", &RoomItem::focusAnim);
    t.Field("focusPos", &RoomItem::focusPos);
    t.Field("isPet", &RoomItem::isPet);
    t.Field("petIdlePos", &RoomItem::petIdlePos);
    t.Field("petSkeleton", &RoomItem::petSkeleton);
    t.Field("petMoveAnim", &RoomItem::petMoveAnim);
    t.Field("playerLovePetAnim", &RoomItem::playerLovePetAnim);
    t.Field("petLoveAnim", &RoomItem::petLoveAnim);
    t.Field("isChangeOrder", &RoomItem::isChangeOrder);
    t.Field("soundChoose", &RoomItem::soundChoose);
    t.Method("UpdateItemState", &RoomItem::UpdateItemState);
    t.Method("Enable", &RoomItem::Enable);
    t.Method("Disable", &RoomItem::Disable);
    t.Method("OnChoose", &RoomItem::OnChoose);
    t.Method("OnNormal", &RoomItem::OnNormal);
    t.Method("PetMoveToNext", &RoomItem::PetMoveToNext);
}

}  // namespace game
