#pragma once
// A room: the root component of a room template, instantiated by the room popup. It shows the
// placed decor items, lets the character ("MC") wander between idle points, idle or sleep, walks
// it to a tapped floor point, routes taps on items to their reactions, and every 10 seconds
// tops up the coins lying in the room to the count the time since the last collection pays.
// Rooms 2 and 3 stay locked (content hidden, the popup's overlay shown, no coins) below the
// frontier levels 30 and 60.
#include <string>
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Random.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/Transform.hpp"
#include "game/UIController/Popup/Room/RoomDataType.hpp"
#include "game/UIController/Popup/Room/RoomWalk.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class InputManager;
class RoomItem;
class RoomPopup;

class Room final : public engine::Behaviour {
public:
    int ID = 1;
    engine::Ref<engine::SceneObject> container;
    std::vector<engine::Ref<RoomItem>> items;
    engine::Ref<InputManager> inputManager;
    // Switched off in the template; each coin is a clone of it.
    engine::Ref<engine::SceneObject> coinPrefab;
    engine::Ref<engine::SkeletonAnimation> Player;
    std::vector<std::string> idleAnims;
    std::vector<std::string> moveAnims;
    std::string sleepAnim;
    bool isMousePressed = false;
    std::vector<engine::Ref<engine::Transform>> coinRandomTrans;
    std::vector<engine::Ref<engine::Transform>> idlePos;
    engine::AssetPtr<engine::AudioClip> sleepSounds;
    engine::Ref<engine::Transform> sleepPos;
    engine::Ref<engine::Transform> currentTrans;
    float timeToGenerateCoin = 0.0f;
    engine::Ref<RoomItem> currentItem;
    // The character's running walk.
    RoomWalk coMoving;

    static constexpr float walkSpeed = 1.2f;
    static constexpr float coinInterval = 10.0f;
    static constexpr int maxCoins = 20;
    // The spawned coins' name (the template keeps its own).
    static constexpr const char* coinName = "Coin";

    void Start() override;
    void Update() override;

    void ChangeItem(int ID);
    bool HasItem(int ID) const;
    std::vector<int> GetItemsIDInsideGroup(int ID) const;
    std::vector<RoomItem*> GetItemsInsizeGroup(int ID) const;
    // The group of the item with that id; Window when the room has none.
    RoomGroup GetRoomGroup(int ID) const;
    void PlayerMoveTo(float speed, engine::Vector3 targetPos, Callback onCompleted);
    void PlayerMoveToNext();
    void ClaimCoin(engine::Vector3 pos);
    void UpdateAllItem();
    void GenerateID();
    void CameraFollowMC() {}

    bool IsLocked() const { return locked_; }
    // The coins lying in the room now.
    int LyingCoins();
    // Coins one batch holds after `minutes` whole minutes since the last collection.
    static int CoinBatchSize(long long minutes);
    // Whole minutes from the last collection to now, between the two UTC instants; negative
    // when the clock is behind the stored time.
    static long long MinutesSinceLastClaim();

    static RoomPopup* Popup();
    static void Describe(engine::TypeBuilder<Room>& t);

private:
    RoomItem* FindItem(int ID) const;
    void HandlePointer();
    void GenerateCoins();
    void PlayLooping(const std::string& animation);
    engine::Transform* RandomIdlePoint(const engine::Transform* except) const;
    bool locked_ = false;
    std::vector<engine::Ref<engine::SceneObject>> coins_;
};

// A uniformly drawn element of the list (engine random); `none` for an empty list, so an
// authored list left short is never read past.
template <class T>
T PickRandom(const std::vector<T>& list, T none = T{}) {
    if (list.empty()) return none;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
inline std::string RandomName(const std::vector<std::string>& names) {
    return PickRandom(names);
}
// The points of the list that are set, `except` left out.
std::vector<engine::Transform*> LivePoints(const std::vector<engine::Ref<engine::Transform>>& list,
                                           const engine::Transform* except = nullptr);

}  // namespace game
