/*
 * Drives a room from Start and Update: Start settles the lock, hands the items their owner and
 * picks the character's first activity, then Update reads taps and runs the coin timer. Walks go
 * through PlayerMoveTo, which replaces the running one, and the completion callback decides what
 * follows: another idle point, an idle animation or an item's reaction. currentItem remembers the
 * item the character is busy with, and RoomItem reads it back. Coins are derived from the stored
 * claim time and the list of coins still lying.
 */
#include "game/UIController/Popup/Room/Room.hpp"

#include <algorithm>
#include <utility>

#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "engine/Scene.hpp"
#include "engine/Template.hpp"
#include "engine/Time.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/Room/RoomItem.hpp"
#include "game/UIController/Popup/Room/RoomParts.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/InputManager.hpp"
#include "game/Utils/InputUtil.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

// Keeps the list's order. The pointers are raw, so they are meant for use at once and not for
// storing.
std::vector<engine::Transform*> LivePoints(const std::vector<engine::Ref<engine::Transform>>& list,
                                           const engine::Transform* except) {
    std::vector<engine::Transform*> out;
    for (const engine::Ref<engine::Transform>& p : list)
        if (engine::Transform* t = p.Get(); t && t != except) out.push_back(t);
    return out;
}

RoomPopup* Room::Popup() {
    UIController* ui = UIController::Instance.Get();
    return ui ? ui->roomPopup.Get() : nullptr;
}

// An empty name, which RandomName gives for an empty list, leaves the current animation running.
void Room::PlayLooping(const std::string& animation) {
    engine::SkeletonAnimation* player = Player.Get();
    if (!player || animation.empty()) return;
    if (engine::AnimationState* state = player->state()) state->SetAnimation(0, animation, true);
}

// Null when no other point is set, for example with a single point that is also the excluded one.
engine::Transform* Room::RandomIdlePoint(const engine::Transform* except) const {
    return PickRandom<engine::Transform*>(LivePoints(idlePos, except), nullptr);
}

void Room::Start() {
    RoomPopup* popup = Popup();
    const int last = LocalStorage::LastLevel();
    // The comparison is strict: at level 30 itself room 2 is open, at 29 it is locked.
    const bool locked2 = ID == 2 && last < RoomPopup::room2Level;
    const bool locked3 = ID == 3 && last < RoomPopup::room3Level;
    if (locked2 || locked3) {
        locked_ = true;
        if (engine::SceneObject* c = container.Get()) c->SetActive(false);
        if (popup) {
            if (locked2) {
                popup->ShowHideUnlockLv30(true);
            } else {
                popup->ShowHideUnlockLv60(true);
            }
        }
        // Leaves before the items get their owner and before the character is placed; locked_ then
        // makes the timer's GenerateCoins calls return early.
        return;
    }
    // The overlays belong to the popup, not to this room, so an open room hides both, whichever
    // was showing.
    if (popup) {
        popup->ShowHideUnlockLv30(false);
        popup->ShowHideUnlockLv60(false);
    }
    for (const engine::Ref<RoomItem>& ref : items) {
        if (RoomItem* item = ref.Get()) {
            // The owner is set first because UpdateItemState can reach Enable, which reads it.
            item->room = this;
            item->UpdateItemState();
        }
    }
    engine::SkeletonAnimation* player = Player.Get();
    // The upper bound is exclusive: 0 walks, 1 idles, 2 sleeps. Without a sleep point a 2 falls
    // through to the idle branch.
    const int r = engine::Random::Range(0, 3);
    if (r == 2 && sleepPos) {
        currentTrans = sleepPos;
        if (player) player->transform()->SetPosition(sleepPos->position());
        PlayLooping(sleepAnim);
        if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sleepSounds);
    } else if (engine::Transform* point = RandomIdlePoint(nullptr)) {
        // Set before PlayerMoveToNext, which leaves the current point out of its draw.
        currentTrans = point;
        if (player) player->transform()->SetPosition(point->position());
        if (r == 0) {
            PlayerMoveToNext();
        } else {
            PlayLooping(RandomName(idleAnims));
        }
    }
    // Coins earned while away appear at once and not after the first ten seconds.
    GenerateCoins();
}

void Room::Update() {
    HandlePointer();
    if (timeToGenerateCoin < coinInterval) {
        timeToGenerateCoin += engine::Time::deltaTime;
    } else {
        // Back to zero, not reduced by the interval, so the time past ten seconds is dropped.
        timeToGenerateCoin = 0.0f;
        GenerateCoins();
    }
}

// Acts on the frame of the press and ignores touches on the UI. An item is tested before the
// floor, so a tap on an item standing on the floor does not also send the character walking.
void Room::HandlePointer() {
    if (!engine::Input::GetMouseButtonDown(0) || InputUtil::CheckTouchUI()) return;
    InputManager* input = inputManager.Get();
    if (!input) return;
    if (RoomItem* hit = input->GetTouchObject<RoomItem>()) {
        RoomItem* focused = currentItem.Get();
        // A new focus item releases the old one and takes its place. An item without focus just
        // reacts, and the character's current item stays. A second tap on the focused item does
        // nothing, so its walk is not restarted.
        if (hit != focused) {
            if (hit->IsFocusItem()) {
                if (focused) focused->OnNormal();
                hit->OnChoose();
                currentItem = hit;
            } else {
                hit->OnChoose();
            }
        } else if (!hit->IsFocusItem()) {
            hit->OnChoose();
        }
        return;
    }
    if (input->GetTouchObject<MovingZone>()) {
        const engine::Vector3 p = input->MousePosToWorld();
        engine::Ref<Room> self(this);
        // This replaces the wandering walk together with its callback. On arrival the character
        // idles and stays there, since no further walk is started.
        PlayerMoveTo(walkSpeed, {p.x, p.y, 0.0f}, [self] {
            if (Room* room = self.Get()) room->PlayLooping(RandomName(room->idleAnims));
        });
        if (RoomItem* focused = currentItem.Get()) focused->OnNormal();
        // With no current item, enabling another item of that group no longer sends the character
        // wandering.
        currentItem = {};
    }
}

// Without a character onCompleted is dropped and not called, so callers can't rely on it for
// cleanup.
void Room::PlayerMoveTo(float speed, engine::Vector3 targetPos, Callback onCompleted) {
    engine::SkeletonAnimation* player = Player.Get();
    if (!player) {
        engine::Log::Error("Room " + std::to_string(ID) + ": no character to walk");
        return;
    }
    // One walk at a time: the old one is stopped before coMoving is started again. The move
    // animation is set before the start, so one chosen by onCompleted comes later and stays.
    coMoving.Stop(*this);
    PlayLooping(RandomName(moveAnims));
    coMoving.Start(*this, *player->transform(), targetPos, speed, std::move(onCompleted));
}

// Binds itself as the completion callback, so the wandering goes on until another PlayerMoveTo
// replaces the walk. With no second point to go to, nothing starts and the chain ends.
void Room::PlayerMoveToNext() {
    engine::Transform* next = RandomIdlePoint(currentTrans.Get());
    if (!next) return;
    currentTrans = next;
    PlayerMoveTo(walkSpeed, next->position(), Callback::Bind(this, &Room::PlayerMoveToNext));
}

// ---- items ------------------------------------------------------------------------------------

RoomItem* Room::FindItem(int id) const {
    // A linear search; with duplicate ids the first item in the list wins.
    for (const engine::Ref<RoomItem>& ref : items)
        if (RoomItem* item = ref.Get(); item && item->ID == id) return item;
    return nullptr;
}

bool Room::HasItem(int id) const {
    return FindItem(id) != nullptr;
}

// Shows the item and hides the rest of its group, so one of the group is left showing. An unknown
// id changes nothing. The choice is not stored here.
void Room::ChangeItem(int id) {
    RoomItem* item = FindItem(id);
    if (!item) return;
    item->Enable();
    for (RoomItem* other : GetItemsInsizeGroup(id)) other->Disable();
}

// Includes the item itself, unlike GetItemsInsizeGroup: with 4, 5 and 6 in one group, id 5 gives
// 4, 5, 6 here and the items 4 and 6 there.
std::vector<int> Room::GetItemsIDInsideGroup(int id) const {
    std::vector<int> out;
    const RoomItem* item = FindItem(id);
    if (!item) return out;
    for (const engine::Ref<RoomItem>& ref : items)
        if (const RoomItem* other = ref.Get(); other && other->RoomGroup == item->RoomGroup)
            out.push_back(other->ID);
    return out;
}

std::vector<RoomItem*> Room::GetItemsInsizeGroup(int id) const {
    std::vector<RoomItem*> out;
    const RoomItem* item = FindItem(id);
    if (!item) return out;
    for (const engine::Ref<RoomItem>& ref : items)
        if (RoomItem* other = ref.Get(); other && other != item && other->RoomGroup == item->RoomGroup)
            out.push_back(other);
    return out;
}

// A missing item and a real Window item give the same answer, so RoomCellView asks HasItem first.
RoomGroup Room::GetRoomGroup(int id) const {
    const RoomItem* item = FindItem(id);
    return item ? item->RoomGroup : RoomGroup::Window;
}

// Placed items go through Enable again, so a pet jumps to a random idle point and starts a new
// walk.
void Room::UpdateAllItem() {
    for (const engine::Ref<RoomItem>& ref : items)
        if (RoomItem* item = ref.Get()) item->UpdateItemState();
}

// Ids become list positions from 0, overwriting the old ones. An empty entry still uses up its
// number.
void Room::GenerateID() {
    for (size_t i = 0; i < items.size(); ++i)
        if (RoomItem* item = items[i].Get()) item->ID = static_cast<int>(i);
}

// ---- coins ------------------------------------------------------------------------------------

int Room::CoinBatchSize(long long minutes) {
    if (minutes < 0) return 0;
    // One coin per five whole minutes: 4 minutes give 0, 5 give 1, 104 give 20. From 105 on the
    // cap holds, and it is applied before the cast, so a huge span can't overflow the int.
    if (minutes >= 105) return maxCoins;
    return static_cast<int>(minutes / 5);
}

long long Room::MinutesSinceLastClaim() {
    const engine::DateTime last = LocalStorage::RoomCoinLastClaimed();
    const engine::DateTime now = engine::Clock::Current().Now();
    constexpr int64_t ticksPerMinute = 60 * engine::TimeSpan::TicksPerSecond;
    // Integer division drops the part minute: 299 seconds count as 4. A clock less than a minute
    // behind gives 0, not a negative number.
    return (now.UtcTicks() - last.UtcTicks()) / ticksPerMinute;
}

int Room::LyingCoins() {
    // Coins already being destroyed are dropped too, or they would hold back new ones. The count
    // is therefore also a clean-up of the list.
    std::erase_if(coins_, [](const engine::Ref<engine::SceneObject>& c) { return !c || c->IsDestroying(); });
    return static_cast<int>(coins_.size());
}

void Room::GenerateCoins() {
    // A locked room pays nothing; it only shows its overlay.
    if (locked_) return;
    const int size = CoinBatchSize(MinutesSinceLastClaim());
    // The batch tops up what is lying, so the same idle time is paid once.
    const int count = size - LyingCoins();
    // After 62 minutes the batch is 12; with 7 lying, 5 are added, and the next round adds none.
    // Just after a claim the batch is 0 while other coins may still lie, so the count can be
    // negative.
    if (count <= 0) return;
    engine::SceneObject* prefab = coinPrefab.Get();
    const std::vector<engine::Transform*> anchors = LivePoints(coinRandomTrans);
    // Checked before the loop, which relies on a non-empty anchor list: PickRandom would otherwise
    // return null.
    if (!prefab || anchors.empty()) {
        engine::Log::Error("Room " + std::to_string(ID) + ": no coin template or coin points; no coins");
        return;
    }
    for (int i = 0; i < count; ++i) {
        const engine::Transform* anchor = PickRandom<engine::Transform*>(anchors, nullptr);
        const engine::Vector3 a = anchor->position();
        // The offset spreads coins that draw the same anchor; depth stays the anchor's.
        const float x = engine::Random::Range(-0.5f, 0.5f);
        const float y = engine::Random::Range(-0.2f, 0.2f);
        engine::SceneObject* coin = engine::Instantiate(*prefab, transform());
        if (!coin) continue;
        coin->SetName(coinName);
        coin->transform()->SetPosition({a.x + x, a.y + y, a.z});
        // The clone starts switched off like its template, so it is moved into place before it
        // shows.
        coin->SetActive(true);
        coins_.emplace_back(coin);
    }
}

// Pays one coin and restarts the idle time for the whole room. The coin object itself is not
// removed here. Without a camera the world position is passed on unchanged.
void Room::ClaimCoin(engine::Vector3 pos) {
    // The counter lives on an overlay canvas, whose points are screen pixels.
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(pos) : pos;
    if (UIController* ui = UIController::Instance.Get())
        ui->StartFlyViewCoin({screen.x, screen.y, 90.0f}, 1, nullptr, camera);
    // Coins left lying count against the new batch: with 19 left, the next one appears after 100
    // minutes, when the batch reaches 20.
    LocalStorage::SetRoomCoinLastClaimed(engine::Clock::Current().Now());
}

// The walk, the current point and item, the coin timer and the list of lying coins are run-time
// state and are not registered.
void Room::Describe(engine::TypeBuilder<Room>& t) {
    t.Field("ID", &Room::ID);
    t.Field("container", &Room::container);
    t.Field("items", &Room::items);
    t.Field("inputManager", &Room::inputManager);
    t.Field("coinPrefab", &Room::coinPrefab);
    t.Field("Player", &Room::Player);
    t.Field("idleAnims", &Room::idleAnims);
    t.Field("moveAnims", &Room::moveAnims);
    t.Field("sleepAnim", &Room::sleepAnim);
    t.Field("isMousePressed", &Room::isMousePressed);
    t.Field("coinRandomTrans", &Room::coinRandomTrans);
    t.Field("idlePos", &Room::idlePos);
    t.Field("sleepSounds", &Room::sleepSounds);
    t.Field("sleepPos", &Room::sleepPos);
    t.Method("PlayerMoveToNext", &Room::PlayerMoveToNext);
    t.Method("UpdateAllItem", &Room::UpdateAllItem);
    t.Method("GenerateID", &Room::GenerateID);
    t.Method("CameraFollowMC", &Room::CameraFollowMC);
}

}  // namespace game
