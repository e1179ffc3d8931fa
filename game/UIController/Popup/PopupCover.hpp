#pragma once
// What the meta-game popups test and change on the screens they cover: whether a screen's
// content is on, the coin counter, and the native advertisements they hide while open.
namespace game {

class BaseUI;

class PopupCover {
public:
    // The screen's container is active in the hierarchy (false without a screen).
    static bool IsOpen(const BaseUI* screen);
    static bool MainMenuOpen();
    static bool GamePlayOpen();
    static bool SelectLevelOpen();

    static void ShowCoinCounter();
    static void HideCoinCounter();

    // The main menu's native advertisement, when the menu is open.
    static void SetMenuNativeAdShown(bool shown);
    // The in-level screen's and the live level's native advertisements, when that screen is open.
    static void SetGamePlayNativeAdsShown(bool shown);
};

}  // namespace game
