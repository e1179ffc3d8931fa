/*
 * Enters the screen, cell and popup behaviours of the user interface in the engine's registry,
 * each under a name equal to its class name. Each entry also states the base type, which ties the
 * class to its parent.
 */
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/FlyView/FlyViewManager.hpp"
#include "game/UIController/FlyView/ObjFly.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/RateController.hpp"
#include "game/UIController/Popup/RatePopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/SelectLevelController/CellUI.hpp"
#include "game/UIController/SelectLevelController/CrossAdsCellView.hpp"
#include "game/UIController/SelectLevelController/RowCellView.hpp"
#include "game/UIController/UIController.hpp"
#include "game/UIController/UIToggle.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/GameTypes.hpp"

namespace game {

// A new screen behaviour needs its own line here to be registered with this group.
void RegisterScreenTypes(engine::Registry& registry) {
    using engine::Behaviour;
    registry.Register<UIController, Behaviour>("UIController");
    registry.Register<BaseUI, Behaviour>("BaseUI");
    // The four screens name BaseUI as their base, and BaseUI itself is entered just before them.
    registry.Register<MainMenu, BaseUI>("MainMenu");
    registry.Register<SelectLevel, BaseUI>("SelectLevel");
    registry.Register<GamePlay, BaseUI>("GamePlay");
    registry.Register<Win, BaseUI>("Win");
    registry.Register<CoinContainer, Behaviour>("CoinContainer");
    registry.Register<FlyViewManager, Behaviour>("FlyViewManager");
    registry.Register<ObjFly, Behaviour>("ObjFly");
    registry.Register<CellUI, Behaviour>("CellUI");
    // Both list views derive from the scroll list's CellView, the type SelectLevel receives from
    // the list and casts down from.
    registry.Register<RowCellView, engine::CellView>("RowCellView");
    registry.Register<CrossAdsCellView, engine::CellView>("CrossAdsCellView");
    registry.Register<UIToggle, Behaviour>("UIToggle");
    registry.Register<RatePopup, Behaviour>("RatePopup");
    registry.Register<RateController, Behaviour>("RateController");
}

}  // namespace game
