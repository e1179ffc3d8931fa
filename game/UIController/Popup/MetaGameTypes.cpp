#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/ShopCoinPopup.hpp"
#include "game/UIController/Popup/ShopUnlockItem.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/Utils/GameTypes.hpp"

namespace game {

void RegisterMetaGameTypes(engine::Registry& registry) {
    using engine::Behaviour;
    registry.Register<ShopUnlockPopup, Behaviour>("ShopUnlockPopup");
    registry.Register<ShopUnlockItem, Behaviour>("ShopUnlockItem");
    registry.Register<ShopPopup, Behaviour>("ShopPopup");
    registry.Register<ShopCoinPopup, Behaviour>("ShopCoinPopup");
    registry.Register<DailyPopup, Behaviour>("DailyPopup");
}

}  // namespace game
