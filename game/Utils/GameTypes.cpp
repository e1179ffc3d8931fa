#include "game/Utils/GameTypes.hpp"

#include "game/GameController/GameController.hpp"
#include "game/HandTutorial/Hand.hpp"
#include "game/Hint/ClickingHint.hpp"
#include "game/Hint/DraggingHint.hpp"
#include "game/Hint/Hint.hpp"
#include "game/LevelPlay/CountTriggerObject.hpp"
#include "game/LevelPlay/DoActions.hpp"
#include "game/LevelPlay/DragableObject.hpp"
#include "game/LevelPlay/HoldOverObj.hpp"
#include "game/LevelPlay/InteractAction.hpp"
#include "game/LevelPlay/InteractableObj.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/LevelPlay/LevelHelperTypes.hpp"
#include "game/LevelPlay/TapableObject.hpp"
#include "game/LevelPlay/TriggerObject.hpp"
#include "game/Services/Bridge.hpp"
#include "game/Services/CrossAdsEvent.hpp"
#include "game/SoundController/LevelSound.hpp"
#include "game/SoundController/PlaySoundOnEnable.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/FlyView/FlyViewManager.hpp"
#include "game/UIController/FlyView/ObjFly.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/Popup/BasePopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyPopup.hpp"
#include "game/UIController/Popup/DailyPopup/DailyRewardController.hpp"
#include "game/UIController/Popup/DailyPopup/DailyRewardItem.hpp"
#include "game/UIController/Popup/DailyQuest/DailyQuestController.hpp"
#include "game/UIController/Popup/DailyQuest/DailyQuestItemView.hpp"
#include "game/UIController/Popup/LoadingScreen.hpp"
#include "game/UIController/Popup/NoInternetPopup.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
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
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/UIController.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/BaseButton.hpp"
#include "game/Utils/InputManager.hpp"
#include "game/Utils/ResponsiveView.hpp"
#include "services/Utils/ServiceTypes.hpp"

namespace game {

void RegisterGameTypes(engine::Registry& registry) {
    using engine::Behaviour;
    TORVEXA::RegisterServiceTypes(registry);
    registry.Register<Bridge, Behaviour>("Bridge");
    registry.Register<CrossAdsEvent, Behaviour>("CrossAdsEvent");

    registry.Register<GameController, Behaviour>("GameController");
    registry.Register<Level, Behaviour>("Level");
    registry.Register<InputManager, Behaviour>("InputManager");
    registry.Register<InteractableObj, Behaviour>("InteractableObj");
    registry.Register<InteractAction>("InteractAction");
    registry.Register<DoActions, InteractableObj>("DoActions");
    registry.Register<TapableObject, InteractableObj>("TapableObject");
    registry.Register<TriggerObject, InteractableObj>("TriggerObject");
    registry.Register<CountTriggerObject, InteractableObj>("CountTriggerObject");
    registry.Register<HoldOverObj, InteractableObj>("HoldOverObj");
    registry.Register<DragableObject, InteractableObj>("DragableObject");
    RegisterLevelHelperTypes(registry);
    registry.Register<Hand, Behaviour>("Hand");
    registry.Register<Hint, Behaviour>("Hint");
    registry.Register<ClickingHint, Hint>("ClickingHint");
    registry.Register<DraggingHint, Hint>("DraggingHint");
    registry.Register<SoundController, Behaviour>("SoundController");
    registry.Register<LevelSound, Behaviour>("LevelSound");
    registry.Register<PlaySoundOnEnable, Behaviour>("PlaySoundOnEnable");
    registry.Register<BaseButton, engine::Button>("BaseButton");
    registry.Register<ResponsiveView, Behaviour>("ResponsiveView");

    registry.Register<UIController, Behaviour>("UIController");
    registry.Register<BaseUI, Behaviour>("BaseUI");
    registry.Register<MainMenu, BaseUI>("MainMenu");
    registry.Register<SelectLevel, BaseUI>("SelectLevel");
    registry.Register<GamePlay, BaseUI>("GamePlay");
    registry.Register<Win, BaseUI>("Win");
    registry.Register<LoadingScreen, Behaviour>("LoadingScreen");
    registry.Register<NoInternetPopup, Behaviour>("NoInternetPopup");
    registry.Register<AlertShowAdsPopup, Behaviour>("AlertShowAdsPopup");
    registry.Register<ShopUnlockPopup, Behaviour>("ShopUnlockPopup");
    registry.Register<ShopUnlockItem, Behaviour>("ShopUnlockItem");
    registry.Register<ShopPopup, Behaviour>("ShopPopup");
    registry.Register<ShopCoinPopup, Behaviour>("ShopCoinPopup");
    registry.Register<DailyPopup, Behaviour>("DailyPopup");
    registry.Register<DailyRewardController, Behaviour>("DailyRewardController");
    registry.Register<DailyRewardItem, Behaviour>("DailyRewardItem");
    registry.Register<DailyQuestController, Behaviour>("DailyQuestController");
    registry.Register<DailyQuestItemView, Behaviour>("DailyQuestItemView");
    registry.Register<DailyQuestTrophy, Behaviour>("DailyQuestTrophy");
    registry.Register<ShopItem, Behaviour>("ShopItem");
    registry.Register<ShopItemManager, Behaviour>("ShopItemManager");
    registry.Register<ShopEventListener, Behaviour>("ShopEventListener");
    registry.Register<RoomPopup, Behaviour>("RoomPopup");
    registry.Register<BasePopup, Behaviour>("BasePopup");
    registry.Register<SpinPopup, BasePopup>("SpinPopup");
    registry.Register<WheelPiece>("WheelPiece");
    registry.Register<RewardSpin, Behaviour>("RewardSpin");
    registry.Register<PickerWheel, Behaviour>("PickerWheel");
    registry.Register<CoinContainer, Behaviour>("CoinContainer");
    registry.Register<FlyViewManager, Behaviour>("FlyViewManager");
    registry.Register<ObjFly, Behaviour>("ObjFly");
}

}  // namespace game
