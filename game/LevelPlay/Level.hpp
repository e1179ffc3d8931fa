#pragma once
// The component on the root of every level template. It routes the pointer to the level's
// draggable and tappable objects while the in-level screen is current, tracks the hint step
// the player has reached, counts down to the advertisement notice, hooks up a native ad holder
// placed in the level, and performs the level's endings for the game controller.
//
// Touch routing, per frame: a press picks a draggable object (else a tappable one); a
// draggable held longer than 0.1 s follows the finger; a release within 0.2 s is a tap.
#include <vector>

#include "engine/Assets.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneObject.hpp"
#include "game/Hint/Hint.hpp"
#include "game/LevelPlay/DragableObject.hpp"
#include "game/LevelPlay/TapableObject.hpp"
#include "game/SoundController/LevelSound.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/Utils/Callback.hpp"
#include "game/Utils/InputManager.hpp"
#include "sdk/NativeAds.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Level final : public engine::Behaviour {
public:
    bool isWin = false;
    bool isLose = false;
    bool isBlocked = false;
    engine::Ref<TapableObject> currentTapObj;
    engine::Ref<DragableObject> currentDragableObj;
    engine::Ref<InputManager> inputManager;
    engine::Ref<engine::SceneObject> PoseBe;
    engine::Ref<engine::SceneObject> PoseHappy;
    engine::Ref<engine::SceneObject> PoseSad;
    engine::AssetPtr<engine::Sprite> targetItem;
    bool isShowingHint = false;
    int CurrentHintStep = 0;
    bool reloadLevelToShowHint = false;
    std::vector<engine::Ref<Hint>> hints;
    engine::Ref<engine::SceneObject> showWhenPlayHints;
    engine::Ref<LevelSound> levelSound;
    engine::Vector3 happyEndingOffset;
    engine::Vector3 poorEndingOffset;
    bool isHappyEnding = false;
    engine::Ref<GamePlay> gamePlay;
    bool isTouch = false;
    float clickTimer = 0.0f;
    bool allowCheckAlertShowAdsPopup = false;
    engine::Ref<sdk::NativeAdHolder> nativeAd;
    float timeBreak = 0.0f;
    bool hintShowed = false;
    // The player left this level (back, replay or skip) while it was live: an ending already on
    // its way (the hand-over of a final step, the steps after the win) no longer comes.
    bool isLeft = false;

    // A press held longer than this makes a draggable object follow the finger; a release
    // within tapTime of the press is a tap.
    static constexpr float dragDelay = 0.1f;
    static constexpr float tapTime = 0.2f;
    // The notice countdown starts this long after the level.
    static constexpr float noticeGrace = 5.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowHint();
    void HideHint();
    void ResetHint();
    void NextHintStep();
    void CheckTrueStep(engine::SceneObject* obj);
    void CheckNextHintStep(engine::SceneObject* obj);

    void Win(Callback callback);
    void Lose(Callback callback);
    void ShowHappyEnding();
    void ShowSadEnding();
    void DoSavePal();
    void CountDownShowAds();
    void UsePowerUp();
    void ShowHideWin();
    void ShowHideLose();

    static void Describe(engine::TypeBuilder<Level>& t);

private:
    engine::Routine AllowAlertAfterGrace();
    // The wrong-object test of a touched object.
    void CheckWrongObject(InteractableObj& touched);
    bool HasStepLeft() const { return CurrentHintStep <= static_cast<int>(hints.size()) - 1; }
};

}  // namespace game
