#pragma once
// One cell of the shop, which is also the item record. An item is its type text ("hat" or
// "skin") and its id, the position in the shop's list of that type; item 0 of each list stands
// for nothing worn. Its state (0 locked, 1 owned) is stored under "ShopItem_<type>_<id>" and
// saved to disk at every write; an absent key reads as owned for id 0 and locked otherwise.
#include <string>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "game/UIController/Popup/Shop/ShopDataType.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopItem final : public engine::Behaviour {
public:
    int itemID = 0;
    std::string itemType;
    int status = 0;
    ShopItemUnlockType unlockType = ShopItemUnlockType::Video;
    engine::Ref<engine::Image> itemBG;
    engine::Ref<engine::Image> itemImg;
    engine::Ref<engine::SceneObject> lockIcon;
    engine::Ref<engine::SceneObject> bonusIcon;
    engine::Ref<engine::SceneObject> spinIcon;
    engine::Ref<engine::SceneObject> useIcon;
    engine::AssetPtr<engine::Sprite> spriteLock;
    engine::AssetPtr<engine::Sprite> spriteUnlock;
    engine::AssetPtr<engine::Sprite> spriteUse;

    static constexpr const char* Hat = "hat";
    static constexpr const char* Skin = "skin";

    // The picture the offers and the daily rewards show.
    engine::AssetPtr<engine::Sprite> itemSpr() const;

    static std::string StatusKey(int itemId, const std::string& itemType);
    static int LoadItemStatus(int itemId, const std::string& itemType);
    void SaveItemStatus(int status);
    void SetUpItem(int id, const std::string& type);
    void Init();

    // Stored as owned, then made the current one of its type.
    void UnlockItem();
    // The current hat or skin becomes this one: the change event and the cells' refresh.
    void SetUsingItem();

    void CheckItemStatus();
    void SetLock();
    void SetUnlock();
    void SetChoosing();
    // The cell's button: use an owned item, or unlock a locked one its own way.
    void OnclickItemInShop();

    bool isUnlocked() const { return LoadItemStatus(itemID, itemType) != 0; }
    bool isNotUnlocked() const { return LoadItemStatus(itemID, itemType) == 0; }

    static void Describe(engine::TypeBuilder<ShopItem>& t);
};

}  // namespace game
