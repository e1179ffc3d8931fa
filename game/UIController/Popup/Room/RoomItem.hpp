#pragma once
// A decor item of a room: shown while its id is placed, hidden otherwise, and its reactions to a
// tap, switched on per item and combinable: objects toggled, a sprite swapped, its own tap
// animation, a focus pose the character walks to, and pets that wander between their idle
// points and are petted. The room decides who reacts (OnChoose) and who returns to rest
// (OnNormal).
#include <string>
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SkeletonAnimation.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"
#include "game/UIController/Popup/Room/RoomDataType.hpp"
#include "game/UIController/Popup/Room/RoomWalk.hpp"
#include "game/Utils/Callback.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Room;

class RoomItem final : public engine::Behaviour {
public:
    int ID = 0;
    game::RoomGroup RoomGroup = game::RoomGroup::Window;
    bool isShowHide = false;
    std::vector<engine::Ref<engine::SceneObject>> objsShowHideTap;
    bool isSwapSprite = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::AssetPtr<engine::Sprite> onSprite;
    engine::AssetPtr<engine::Sprite> offSprite;
    bool isChangeAnim = false;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string idleAnim;
    std::string clickAnim;
    bool isFocusAnim = false;
    std::string focusAnim;
    engine::Ref<engine::Transform> focusPos;
    bool isPet = false;
    std::vector<engine::Ref<engine::Transform>> petIdlePos;
    engine::Ref<engine::SkeletonAnimation> petSkeleton;
    std::string petMoveAnim;
    std::string playerLovePetAnim;
    std::string petLoveAnim;
    bool isChangeOrder = false;
    engine::AssetPtr<engine::AudioClip> soundChoose;
    engine::Ref<Room> room;
    // The pet's running walk.
    RoomWalk coMoving;
    engine::Ref<engine::Transform> currentTrans;
    int originalOrder = 0;

    static constexpr float petSpeed = 1.0f;
    // How far beside the pet the character stands to pet it.
    static constexpr float petDistance = 1.0f;

    void UpdateItemState();
    void Enable();
    void Disable();
    void Initialize(Room* owner);
    void OnChoose();
    void OnNormal();
    void PetMoveToNext();
    void PetMoveTo(engine::Vector3 targetPos, Callback onCompleted);

    bool IsFocusItem() const { return isFocusAnim || isPet; }

    static void Describe(engine::TypeBuilder<RoomItem>& t);

private:
    void PlaySound();
    void SetOrder(int order);
    int Order() const;
};

}  // namespace game
