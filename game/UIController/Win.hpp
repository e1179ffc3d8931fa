#pragma once
// The win screen, shown after a level is won. Opening pays the coins of a first win, offers a
// free shop item, animates in, plays the win music, zooms and moves the won level behind it,
// plays the win effects and the cross-promotion panel, schedules the rate check and the room
// check, and, last, advances and stores the level progress. Its buttons lead to the next level,
// replay the won level, go back to the grid, play the sad ending for a rewarded ad, and pay
// 200 coins for a rewarded ad. It is also where the room popup opens once enough coins have been
// earned since the last room opening.
//
// The navigation and advertisement buttons wait out a running screen fade. The 1.5 s checks and
// the 2.5 s sad-ending step run even when the screen has closed meanwhile.
#include <vector>

#include "engine/CanvasGroup.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Ref.hpp"
#include "engine/SceneObject.hpp"
#include "game/Services/CrossAdsEvent.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/Popup/ShopUnlockItem.hpp"

namespace game {

class Win final : public BaseUI {
public:
    // Taken from the container when unset at opening, and kept.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Shown only on a first win.
    engine::Ref<engine::SceneObject> btnX4Reward;
    engine::Ref<CrossAdsEvent> crossAds;
    std::vector<engine::Ref<engine::ParticleSystem>> effectWin;
    engine::Ref<ShopUnlockItem> unlockRandomItem;
    // Where the reward coins start flying.
    engine::Ref<engine::SceneObject> getItButton;
    engine::Ref<engine::SceneObject> trollHimButton;
    // The buttons that pop in one after another.
    std::vector<engine::Ref<engine::SceneObject>> listButton;
    // The level that was won (before the progress advanced).
    int currentLV = 0;

    static constexpr int firstWinCoins = 50;
    static constexpr int rewardCoins = 200;
    static constexpr int roomThreshold = 250;
    static constexpr int roomThresholdAfterFirst = 500;

    void OnOpen() override;
    void OnClose() override;

    void MoveCamera();
    void CheckOpenRoom(bool nextLevel);
    void NextLevel();
    void OnClickNextLevel();
    void OnClickReplay();
    void OnClickBackToSelectLevel();
    void OnClickGetIt();
    void OnClickTrollHim();

    static void Describe(engine::TypeBuilder<Win>& t);

private:
    // A navigation fade runs: the buttons wait.
    static bool Fading();
    // Counts the openings, so that a late completion can tell whether its opening still stands.
    int openings_ = 0;
    bool open_ = false;
};

}  // namespace game
