#pragma once
// The scene's catalogue access: random locked items for the offers, the wheel and the daily
// rewards, the items in use, the change events, and the skeleton names of every hat and skin
// (hat id i wears attachment hatSources[i - 1] in slot hatSlotName; skin id i the skeleton skin
// skins[i - 1]; id 0 is no hat and the skin "skin-none"). Instance is the last one created.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "game/UIController/Popup/Shop/ShopDataType.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Level;
class ShopItem;
class ShopPopup;

class ShopItemManager final : public engine::Behaviour {
public:
    static inline engine::Ref<ShopItemManager> Instance;

    engine::Ref<ShopPopup> shop;
    engine::AssetPtr<engine::SkeletonData> MC;
    std::string hatSlotName;
    std::vector<std::string> hatSources;
    std::vector<std::string> skins;

    static constexpr const char* NoSkin = "skin-none";

    void Awake() override;

    // A locked item of that unlock type drawn uniformly from the catalogue (hats first, then
    // skins), afresh from the stored states at every call; null when there is none.
    ShopItem* TryGetRandomItem();
    ShopItem* TryGetRandomSpinItem();
    bool IsUnlockItemAvailable();
    bool IsSpinItemAvailable();

    // The cell whose id is the stored current one; null when no cell has it (logged once).
    ShopItem* CurrentHatInUse();
    ShopItem* CurrentSkinInUse();

    // The names a character wears for the current hat and skin: an empty attachment for no hat.
    // An id the catalogue or the name lists do not hold reads as none, logged once.
    std::string CurrentHatAttachment();
    std::string CurrentSkinName();

    void ChangeHat();
    void ChangeSkin();

    Level* currentLevel();

    static void Describe(engine::TypeBuilder<ShopItemManager>& t);

private:
    std::vector<ShopItem*> Locked(ShopItemUnlockType type);
    ShopItem* Draw(ShopItemUnlockType type);
    ShopItem* InUse(ShopDataType type);
    const std::string* LookName(ShopDataType type, int id);
    // False the second time the same unknown id of a type is reported.
    bool FirstReport(ShopDataType type, int id);
    std::set<std::pair<int, int>> reported_;
};

}  // namespace game
