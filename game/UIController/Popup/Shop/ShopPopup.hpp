#pragma once
// The shop of hats and skins: two tab pages of cells and the catalogue they form. `allItems` is
// empty until the set-up at the end of start-up fills it (hats, then skins) and stays filled.
// `unlockAllItem` is a test setting: every item is stored as owned at every start.
#include <vector>

#include "engine/CanvasGroup.hpp"
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Toggle.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShopItem;

class ShopPopup final : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> _container;
    std::vector<engine::Ref<ShopItem>> allItems;
    bool unlockAllItem = false;
    engine::Ref<engine::SceneObject> hatTab;
    engine::Ref<engine::Toggle> hatToggle;
    std::vector<engine::Ref<ShopItem>> hats;
    engine::Ref<engine::SceneObject> skinTab;
    engine::Ref<engine::Toggle> skinToggle;
    std::vector<engine::Ref<ShopItem>> skins;
    engine::Ref<engine::SceneObject> container;

    static constexpr float fadeDuration = 0.5f;

    // The first set-up stores every item locked except item 0 of each list and wears nothing;
    // the regular one keeps the stored states. The screen controller's finishing start runs one.
    void FirtInit();
    void OnSetUp();
    void SetUpItems();
    void ReloadAllShopItem();

    void OnOpen();
    void OnClose();
    void OnToggleChange();
    void OnBeginDrag();

    std::vector<ShopItem*> GetItemsNotUnlocked();
    void SetAllHatNotInUse();
    void SetAllSkinNotInUse();

    static void Describe(engine::TypeBuilder<ShopPopup>& t);

private:
    void FillCatalogue();
    void UnlockAllIfSet();
    // Hides (or shows again) the native ads that the shop covers.
    void SetCoveredNativeAdsShown(bool shown);
};

}  // namespace game
