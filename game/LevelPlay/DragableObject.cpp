/*
 * Moves an object with the pointer and turns contacts with its target into a run of the action
 * list. A grab stores the home position and the offset to the pointer, each drag frame applies
 * that offset, and the release starts the way home. Contacts either fire at once or arm a flag
 * that the release reads. Home is kept in local space while dragging works in world space. The
 * base's isActing flag holds back the return while a list plays, and EndSteps makes up for it
 * afterwards.
 */
#include "game/LevelPlay/DragableObject.hpp"

#include "engine/Camera.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/Utils/TaskUtil.hpp"
#include "game/Utils/Vector3Extensions.hpp"

namespace game {

namespace {
// World units covered between two drag frames; a longer jump plays the drag sound.
constexpr float kDragSoundDistance = 1.0f;

// Resolves a collider to the object holding its rigidbody, so that a hit on a child collider still
// compares equal to Target.
engine::SceneObject* BodyObject(engine::Collider2D* other) {
    if (!other) return nullptr;
    if (engine::Rigidbody2D* body = other->attachedRigidbody()) return body->gameObject();
    return other->gameObject();
}
}  // namespace

void DragableObject::Start() {
    InteractableObj::Start();
    SetUp();
}

void DragableObject::SetUp() {
    initPosition_ = transform()->localPosition();
    currentOffset = {};
}

void DragableObject::ResetInitPos() {
    initPosition_ = transform()->localPosition();
}

// Sets a new home and sends the object there through ReturnPos, so onDragComplete is raised as
// well; while a list plays the home is stored but no move starts.
void DragableObject::SetInitPosition(engine::Vector3 pos) {
    initPosition_ = pos;
    ReturnPos();
}

engine::Vector3 DragableObject::PointerWorld() {
    engine::Vector3 screen = engine::Input::mousePosition();
    screen.z = 0.0f;
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the raw screen position stands in for the world position.
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

// Limits a coordinate to minClamp..maxClamp, both ends included: with -2 and 3, a value of 5 gives
// 3 and -4 gives -2. The free move does not pass through here, so the limits apply to the one-axis
// moves.
float DragableObject::Clamped(float v) const {
    if (!clamp) return v;
    if (v < minClamp) return minClamp;
    if (v > maxClamp) return maxClamp;
    return v;
}

void DragableObject::OnClick() {
    isDragging = true;
    // Raised before the positions are read, so a handler that moves the object also changes the
    // home and the offset taken below.
    onDraging.Invoke();
    initPosition_ = transform()->localPosition();
    // Keeps the object from jumping to the pointer: grabbed at x 3 while standing at x 4, the
    // offset is 1, and a pointer at x 6 puts the object at x 7.
    currentOffset = transform()->position() - PointerWorld();
}

void DragableObject::Dragging() {
    if (!isDragging) return;
    const engine::Vector3 p = PointerWorld();
    const engine::Vector3 q = transform()->position();
    engine::Vector3 n = q;
    switch (moveType) {
        case MoveType::free:
            n = {p.x + currentOffset.x, p.y + currentOffset.y, currentOffset.z};
            break;
        case MoveType::onlyX:
            // The other coordinates come from the current position, so the object stays on its
            // line however far the pointer strays.
            n = Vector3Extensions::With(q, Clamped(p.x + currentOffset.x));
            break;
        case MoveType::onlyY:
            n = Vector3Extensions::With(q, std::nullopt, Clamped(p.y + currentOffset.y));
            break;
    }
    if (engine::Vector3::Distance(lastPos, n) > kDragSoundDistance)
        if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->dragFx);
    transform()->SetPosition(n);
    lastPos = transform()->position();
}

void DragableObject::DragEnd() {
    isDragging = false;
    // Goes before Fire because ReturnPos refuses while isActing is set, and the list sets it. If a
    // list started by a contact is still playing, this call does nothing and EndSteps sends the
    // object home.
    ReturnPos();
    // The flag is a template field too, so content can have a release fire without the object
    // having left Target first.
    if (doActionsWhenDragEnd) Fire(Target.Get());
}

void DragableObject::ReturnPos() {
    if (isActing) return;
    onDragComplete.Invoke();
    currentOffset = {};
    // The move home reads the flag and the home position when it starts, and does nothing
    // once the object is gone.
    engine::Ref<DragableObject> self(this);
    TaskUtil::Delay(delayReturn, [self] {
        DragableObject* o = self.Get();
        if (!o || !o->returnWhenStopDrag) return;
        engine::Log::Info(o->gameObject()->name() + " return");
        // A local move, matching the space in which the home position was stored.
        engine::DOLocalMove(o->transform(), o->initPosition_, o->returnDuration, false);
    });
}

// Reacts while the object is held, so a target that runs into a resting object starts nothing.
// With checkWhenExit a contact disarms the release: leave, touch again and let go does not fire,
// while leaving once more arms it again.
void DragableObject::Contact(engine::SceneObject* other) {
    if (!other || other != Target.Get() || !isDragging) return;
    if (checkWhenExit) {
        doActionsWhenDragEnd = false;
    } else {
        Fire(Target.Get());
    }
}

void DragableObject::Leave(engine::SceneObject* other) {
    if (!other || other != Target.Get() || !isDragging) return;
    doActionsWhenDragEnd = checkWhenExit;
}

void DragableObject::OnCollisionEnter2D(engine::Collision2D& collision) {
    Contact(collision.gameObject());
}
void DragableObject::OnCollisionExit2D(engine::Collision2D& collision) {
    Leave(collision.gameObject());
}
void DragableObject::OnTriggerEnter2D(engine::Collider2D* other) {
    Contact(BodyObject(other));
}
void DragableObject::OnTriggerExit2D(engine::Collider2D* other) {
    Leave(BodyObject(other));
}

void DragableObject::EndSteps() {
    // An object still held when its list ends stays under the pointer; its release takes it home.
    if (!isDragging) ReturnPos();
    if (!ignoreCheckHint) ReportNextStep(true);
    FinishList();
}

void DragableObject::Describe(engine::TypeBuilder<DragableObject>& t) {
    t.Field("Target", &DragableObject::Target);
    t.Field("moveType", &DragableObject::moveType);
    t.Field("checkWhenExit", &DragableObject::checkWhenExit);
    t.Field("doActionsWhenDragEnd", &DragableObject::doActionsWhenDragEnd);
    t.Field("clamp", &DragableObject::clamp);
    t.Field("minClamp", &DragableObject::minClamp);
    t.Field("maxClamp", &DragableObject::maxClamp);
    t.Field("onDraging", &DragableObject::onDraging);
    t.Field("onDragComplete", &DragableObject::onDragComplete);
    t.Field("returnWhenStopDrag", &DragableObject::returnWhenStopDrag);
    t.Field("actions", &DragableObject::actions);
    t.Method("OnClick", &DragableObject::OnClick);
    t.Method("Dragging", &DragableObject::Dragging);
    t.Method("DragEnd", &DragableObject::DragEnd);
    t.Method("ReturnPos", &DragableObject::ReturnPos);
    t.Method("SetUp", &DragableObject::SetUp);
    t.Method("ResetInitPos", &DragableObject::ResetInitPos);
}

}  // namespace game
