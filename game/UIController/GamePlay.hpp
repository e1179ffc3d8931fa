#pragma once
// The in-level screen: the level label and caption, the target pictures, the back, replay,
// hint, skip and free-coins buttons, a free-item offer, a native ad and the ending panel. It
// spends stored hints and skips (or a rewarded ad when none is stored) and is where a solved
// level hands over to its happy ending.
//
// Buttons act only while the live level is neither won nor lost (BlockClick); the navigation
// and spending ones also wait out a running screen fade, so a quick second tap can neither
// navigate twice nor spend twice; hint, skip and power-up also wait while a final step plays.
// Back and replay mark the level as left, so an ending already on its way does not come.
#include "engine/Image.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Text.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/Popup/ShopUnlockItem.hpp"
#include "sdk/NativeAds.hpp"

namespace game {

class Level;

class GamePlay final : public BaseUI {
public:
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Text> textLevelCaption;
    engine::Ref<ShopUnlockItem> unlockRandomItem;
    engine::Ref<engine::SceneObject> btnBack;
    engine::Ref<engine::SceneObject> btnHint;
    engine::Ref<engine::SceneObject> btnSkip;
    engine::Ref<engine::SceneObject> bottomBtns;
    engine::Ref<engine::SceneObject> hintVideo;
    engine::Ref<engine::SceneObject> hintNumber;
    engine::Ref<engine::Text> hintNumberText;
    engine::Ref<engine::SceneObject> skipVideo;
    engine::Ref<engine::SceneObject> skipNumber;
    engine::Ref<engine::Text> skipNumberText;
    engine::Ref<engine::SceneObject> savePal;
    engine::Ref<engine::Image> targetItem;
    engine::Ref<engine::Image> targetItemNoAds;
    engine::Ref<engine::SceneObject> addCoinPopup;
    engine::Ref<engine::SceneObject> addCoinContainer;
    engine::Ref<sdk::NativeAdHolder> nativeAd;
    // Gate of the two help buttons: false on every opening and set true nowhere.
    bool helpReady = false;

    static constexpr int skipCoinReward = 50;
    static constexpr int freeCoinReward = 50;

    void Start() override;
    void OnOpen() override;
    void OnClose() override;

    void UpdateUIButtonHint();
    void UpdateUIButtonSkip();
    void UpdateUIButtonPowerUp();

    // True while the live level is won or lost (or there is none).
    bool BlockClick();

    void OnClickBack();
    void OnClickReplay();
    void OnClickHint();
    void OnClickSkip();
    void OnClickPowerUp();
    void OnClickCoin();
    void OnClickShopBtn();

    // The last step of a solved level hands over here: 0.5 s later the level that was live
    // then shows its happy ending, unless another (or none) has taken its place.
    void OnSavePalOpen();
    void OnClickHelp();
    void OnClickHelpWithoutAds();
    void OnClickNoThanks();

    static void Describe(engine::TypeBuilder<GamePlay>& t);

private:
    // BlockClick, or a navigation fade is running.
    bool BlockNavigation();
    // BlockNavigation, or the level's final step plays (hint, skip and power-up wait for
    // the ending instead of reloading or skipping a level that is being won).
    bool BlockSpending();
    // Back and replay hand the level's ending over to nobody.
    void LeaveLevel();
};

}  // namespace game
