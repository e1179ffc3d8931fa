#pragma once
// One decor cell of the room popup: the item it sells or places (`CellID`, shared with the
// room item of the same id), its room, how it unlocks, and its looks for locked, owned and
// placed. Its animated button calls OnCellClick.
#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "game/UIController/Popup/Room/RoomDataType.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BaseButton;

class RoomCellView final : public engine::Behaviour {
public:
    int CellID = 0;
    int RoomID = 1;
    // Owned and placed from the first set-up.
    bool IsDefault = false;
    RoomUnlockType UnlockType = RoomUnlockType::Coin;
    engine::Ref<engine::Image> image;
    engine::AssetPtr<engine::Sprite> lockSprite;
    engine::AssetPtr<engine::Sprite> unlockSprite;
    engine::AssetPtr<engine::Sprite> currentSprite;
    engine::Ref<engine::SceneObject> lockObj;
    engine::Ref<engine::SceneObject> currentObj;
    engine::Ref<engine::SceneObject> videoObj;
    engine::Ref<engine::SceneObject> coinObj;
    engine::Ref<engine::SceneObject> bonusObj;
    engine::Ref<BaseButton> btn;

    void Awake() override;
    void OnDestroy() override;

    void UpdateUI();
    void OnCellClick();

    static void Describe(engine::TypeBuilder<RoomCellView>& t);

private:
    int clickToken_ = 0;
};

}  // namespace game
