/*
 * Lets popups ask which screen lies beneath them and switch its coin counter and native ads. The
 * helpers keep no state: each call looks up the UIController again and does nothing, or answers
 * false, when it or the wanted screen is missing. The ad setters first test that their screen is
 * open, so a popup can call both and only the covered screen changes.
 */
#include "game/UIController/Popup/PopupCover.hpp"

#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/UIController.hpp"

namespace game {

namespace {

UIController* Ui() {
    return UIController::Instance.Get();
}

// A screen or level may have no ad holder, so null is accepted and ignored.
void SetShown(sdk::NativeAdHolder* holder, bool shown) {
    if (!holder) return;
    if (shown) {
        holder->Show();
    } else {
        holder->Hide();
    }
}

}  // namespace

bool PopupCover::IsOpen(const BaseUI* screen) {
    const engine::SceneObject* content = screen ? screen->container.Get() : nullptr;
    // Tests the whole hierarchy, so a container that is itself switched on still counts as closed
    // under an inactive parent.
    return content && content->activeInHierarchy();
}

bool PopupCover::MainMenuOpen() {
    UIController* ui = Ui();
    return ui && IsOpen(ui->mainMenu.Get());
}
bool PopupCover::GamePlayOpen() {
    UIController* ui = Ui();
    return ui && IsOpen(ui->gamePlay.Get());
}
bool PopupCover::SelectLevelOpen() {
    UIController* ui = Ui();
    return ui && IsOpen(ui->selectLevel.Get());
}

void PopupCover::ShowCoinCounter() {
    UIController* ui = Ui();
    if (CoinContainer* counter = ui ? ui->coinContainer.Get() : nullptr) counter->Show();
}
void PopupCover::HideCoinCounter() {
    UIController* ui = Ui();
    if (CoinContainer* counter = ui ? ui->coinContainer.Get() : nullptr) counter->Hide();
}

void PopupCover::SetMenuNativeAdShown(bool shown) {
    // Returning here leaves the ad of a closed menu as it is, for hiding as well as showing.
    if (!MainMenuOpen()) return;
    UIController* ui = Ui();
    MainMenu* menu = ui ? ui->mainMenu.Get() : nullptr;
    if (menu) SetShown(menu->nativeAd.Get(), shown);
}

void PopupCover::SetGamePlayNativeAdsShown(bool shown) {
    if (!GamePlayOpen()) return;
    UIController* ui = Ui();
    GamePlay* play = ui ? ui->gamePlay.Get() : nullptr;
    if (play) SetShown(play->nativeAd.Get(), shown);
    // The level's ad is handled apart from the screen's, so it is still switched when the screen
    // has no ad, and a missing controller or level is skipped.
    GameController* gc = GameController::Instance.Get();
    if (Level* level = gc ? gc->currentLevel.Get() : nullptr) SetShown(level->nativeAd.Get(), shown);
}

}  // namespace game
