/*
 * Enters the shop, daily reward, daily quest and wheel types in the engine's registry, each under
 * a string equal to its class name. RegisterMetaGameTypes is one flat list that keeps no state:
 * the caller passes the registry, and each call gives the type, its base where one is named, and
 * the string. A new type for this group needs a line here and the header with its class definition
 * above.
 */
#include "engine/Registry.hpp"
#include "game/UIController/Popup/BasePopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyRewardController.hpp"
#include "game/UIController/Popup/DailyPopup/DailyRewardItem.hpp"
#include "game/UIController/Popup/DailyQuest/DailyQuestController.hpp"
#include "game/UIController/Popup/DailyQuest/DailyQuestItemView.hpp"
#include "game/UIController/Popup/Shop/ShopEventListener.hpp"
#include "game/UIController/Popup/Shop/ShopItem.hpp"
#include "game/UIController/Popup/Shop/ShopItemManager.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/Popup/ShopCoinPopup.hpp"
#include "game/UIController/Popup/ShopUnlockItem.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/Popup/Spin/PickerWheel.hpp"
#include "game/UIController/Popup/Spin/RewardSpin.hpp"
#include "game/UIController/Popup/Spin/SpinPopup.hpp"
#include "game/UIController/Popup/Spin/WheelPiece.hpp"
#include "game/Utils/GameTypes.hpp"

namespace game {

void RegisterMetaGameTypes(engine::Registry& registry) {
    using engine::Behaviour;
    registry.Register<ShopUnlockPopup, Behaviour>("ShopUnlockPopup");
    registry.Register<ShopUnlockItem, Behaviour>("ShopUnlockItem");
    registry.Register<ShopPopup, Behaviour>("ShopPopup");
    registry.Register<ShopItem, Behaviour>("ShopItem");
    registry.Register<ShopItemManager, Behaviour>("ShopItemManager");
    registry.Register<ShopEventListener, Behaviour>("ShopEventListener");
    registry.Register<ShopCoinPopup, Behaviour>("ShopCoinPopup");
    registry.Register<DailyPopup, Behaviour>("DailyPopup");
    registry.Register<DailyRewardController, Behaviour>("DailyRewardController");
    registry.Register<DailyRewardItem, Behaviour>("DailyRewardItem");
    registry.Register<DailyQuestController, Behaviour>("DailyQuestController");
    registry.Register<DailyQuestItemView, Behaviour>("DailyQuestItemView");
    // This type has no header of its own: it is declared beside DailyQuestItemView. It needs its
    // own entry because DailyQuestController refers to trophies and rows as separate types.
    registry.Register<DailyQuestTrophy, Behaviour>("DailyQuestTrophy");
    // The wheel's popup derives from the popup base, registered with the other popups.
    registry.Register<BasePopup, Behaviour>("BasePopup");
    // Names BasePopup rather than Behaviour as its base, and follows the line that registers that
    // base.
    registry.Register<SpinPopup, BasePopup>("SpinPopup");
    // The one entry here without a base type, so it is not registered as a Behaviour.
    registry.Register<WheelPiece>("WheelPiece");
    registry.Register<RewardSpin, Behaviour>("RewardSpin");
    registry.Register<PickerWheel, Behaviour>("PickerWheel");
}

}  // namespace game
