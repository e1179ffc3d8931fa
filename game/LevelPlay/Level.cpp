/*
 * Runs one level while it is being played. Start resets the hint state and links the level to the
 * in-level screen, then Update reads the pointer each frame and passes presses, holds and releases
 * to the object under it. A touched object is compared with the target of the current hint step,
 * and a mismatch hides the hint. CurrentHintStep ties touches, hint display and step reports
 * together, while isBlocked ends pointer handling once Win or Lose has run.
 */
#include "game/LevelPlay/Level.hpp"

#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Time.hpp"
#include "game/GameController/GameController.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/Popup/AlertShowAdsPopup.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/InputUtil.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/Utils/TaskUtil.hpp"
#include "services/AdsManager/AdsManager.hpp"

namespace game {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool value) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(value);
}
}  // namespace

// Needs UIController and GameController in place, since both are used without a null test. The
// hint fields are reset before ShowHint can run, because on an early level it sets them again at
// once.
void Level::Start() {
    reloadLevelToShowHint = false;
    CurrentHintStep = 0;
    isTouch = false;
    isShowingHint = false;
    isBlocked = false;
    SetActive(showWhenPlayHints, false);

    gamePlay = UIController::Instance->gamePlay;
    GamePlay& screen = *gamePlay;
    for (engine::Image* image : {screen.targetItem.Get(), screen.targetItemNoAds.Get()})
        if (image) image->sprite = targetItem;

    // Levels 1 and 2 have no hint button: they show their first hint by themselves.
    if (GameController::Instance->currentLevelID <= 2) ShowHint();

    // Stays false until the coroutine sets it, so Update cannot open the notice during the grace
    // time.
    allowCheckAlertShowAdsPopup = false;
    StartCoroutine(AllowAlertAfterGrace());

    if (sdk::NativeAdHolder* holder = GetComponentInChildren<sdk::NativeAdHolder>()) {
        nativeAd = holder;
        engine::Ref<TORVEXA::AdsManager> ads(TORVEXA::AdsManager::Instance());
        // The handler is attached before Fetch, so a paid event raised by the fetch finds it in
        // place. The manager is looked up again at each event, and the event is dropped if the
        // manager is gone.
        holder->OnAdPaid.Subscribe([ads](const sdk::AdValue& value) {
            if (TORVEXA::AdsManager* manager = ads.Get()) manager->ImmersiveAdsHandleAdPaidEvent(value);
        });
        holder->Fetch();
    }
}

engine::Routine Level::AllowAlertAfterGrace() {
    co_await engine::WaitForSeconds(noticeGrace);
    // A level that has ended, or whose final step plays, never counts down: the notice must not
    // open over the win.
    if (!isWin && !isLose && !isBlocked) allowCheckAlertShowAdsPopup = true;
}

void Level::Update() {
    using engine::Input;
    // Comes before the screen tests below, so the countdown goes on while another screen is
    // current.
    if (allowCheckAlertShowAdsPopup && !isBlocked) CountDownShowAds();

    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    GamePlay* screen = ui->gamePlay.Get();
    if (!screen || ui->currentUI.Get() != screen) return;

    // An object still held when the level ends goes back through ReturnPos; DragEnd is not called
    // on it here.
    if (isWin || isLose || isBlocked) {
        if (DragableObject* held = currentDragableObj.Get()) held->ReturnPos();
        currentDragableObj = nullptr;
        return;
    }

    // A press over the UI does not set isTouch, so the hold and release code below passes it by.
    if (Input::GetMouseButtonDown(0) && !InputUtil::CheckTouchUI()) {
        currentTapObj = nullptr;
        isTouch = true;
        currentDragableObj = nullptr;
        InputManager& picker = *inputManager;
        if (DragableObject* dragable = picker.GetTouchObjectIncludeChild2D<DragableObject>()) {
            currentDragableObj = dragable;
            // OnClick may destroy the object, so a Ref is taken first and the hint check runs only
            // if the object is still there.
            engine::Ref<DragableObject> pressed(dragable);
            dragable->OnClick();
            if (pressed) CheckWrongObject(*pressed);
        } else if (TapableObject* tapable = picker.GetTouchObjectIncludeChild2D<TapableObject>()) {
            currentTapObj = tapable;
        }
    }

    if (!isTouch) return;
    if (Input::GetMouseButton(0)) {
        // Adds up the time of the frames held. At 0.04 s a frame the third one brings it to 0.12,
        // past dragDelay, and dragging starts.
        clickTimer += engine::Time::deltaTime;
        if (DragableObject* held = currentDragableObj.Get(); held && clickTimer > dragDelay) held->Dragging();
    }
    if (Input::GetMouseButtonUp(0)) {
        isTouch = false;
        // The limits overlap: a hold of 0.15 s has already dragged and still counts as a tap. A
        // draggable press leaves currentTapObj null, so then just the tap effect plays.
        if (clickTimer < tapTime) {
            GameController::Instance->PlayTapFx(inputManager->MousePosToWorld());
            if (TapableObject* tapped = currentTapObj.Get()) {
                engine::Ref<TapableObject> keep(tapped);
                // Checked before OnClick, so the tap is compared with the step that was current
                // when it was made, even if OnClick moves the hints on.
                CheckWrongObject(*tapped);
                if (keep) keep->OnClick();
                currentTapObj = nullptr;
            }
        }
        // Cleared at release so the next press counts from zero. DragEnd follows for a held object
        // even if the press was too short to drag it.
        clickTimer = 0.0f;
        if (DragableObject* held = currentDragableObj.Get()) held->DragEnd();
        currentDragableObj = nullptr;
    }
}

void Level::OnDestroy() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->StopAudioClip();
}

// Compares scene objects by identity. A current step that is null or has no target matches no
// object, so touching one then counts as wrong; once all steps are passed, nothing does.
void Level::CheckWrongObject(InteractableObj& touched) {
    if (!HasStepLeft() || touched.ignoreCheckHint) return;
    Hint* step = hints[CurrentHintStep].Get();
    engine::SceneObject* target = step ? step->targetObject.Get() : nullptr;
    if (touched.gameObject() != target) ResetHint();
}

void Level::CountDownShowAds() {
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    // Worked out again on each call, so a change of either setting counts from the next frame. A
    // popup duration of 30 with the first-open flag set gives 40 seconds since the last notice.
    timeBreak = bridge->GetAdDurationPopup() + (LocalStorage::FirstOpenAlertNoAdsPopup() ? 10.0f : 0.0f);
    AlertShowAdsPopup& notice = *UIController::Instance->alertShowAdsPopup;
    if (engine::Time::time - GameController::Instance->LastTimeShowAlertAdsPopup >= timeBreak &&
        !notice.IsOpen && bridge->IsInterstitialAdReady()) {
        notice.OnOpen();
    }
}

void Level::ShowHint() {
    if (hints.empty()) {
        engine::Log::Error("THIS LEVEL IS NOT HAVE ANY HINT STEPS");
        return;
    }
    // Every step passed: there is nothing left to show.
    if (!HasStepLeft()) return;
    isShowingHint = true;
    // hintShowed keeps a second call from starting the same step again while it is on show.
    if (!hintShowed) {
        hintShowed = true;
        if (Hint* step = hints[CurrentHintStep].Get()) step->ShowHint();
    }
    SetActive(showWhenPlayHints, true);
}

// Hides every step, not just the current one, and keeps CurrentHintStep, so a later ShowHint
// resumes where the player is.
void Level::HideHint() {
    isShowingHint = false;
    hintShowed = false;
    for (const engine::Ref<Hint>& step : hints)
        if (Hint* h = step.Get()) h->HideHint();
    SetActive(showWhenPlayHints, false);
}

// Leaves CurrentHintStep alone. The flag stays set after the hint is hidden; within this class
// only Start clears it.
void Level::ResetHint() {
    reloadLevelToShowHint = true;
    engine::Log::Info("reloadLevelToShowHint");
    if (isShowingHint) HideHint();
}

// ShowHint and HideHint switch the two flags together, so just one of the increments runs: the
// first while hints are hidden, the second while they show. With three hints on show, going from
// step 2 to 3 passes the last index and hides them all.
void Level::NextHintStep() {
    if (!isShowingHint) ++CurrentHintStep;
    if (!hintShowed) return;
    ++CurrentHintStep;
    if (CurrentHintStep > static_cast<int>(hints.size()) - 1) {
        HideHint();
    } else {
        if (Hint* previous = hints[CurrentHintStep - 1].Get()) previous->HideHint();
        if (Hint* next = hints[CurrentHintStep].Get()) next->ShowHint();
    }
}

void Level::CheckTrueStep(engine::SceneObject* obj) {
    if (!HasStepLeft()) return;
    if (Hint* step = hints[CurrentHintStep].Get()) step->CheckTrueStep(obj);
}

void Level::CheckNextHintStep(engine::SceneObject* obj) {
    if (!HasStepLeft()) return;
    if (Hint* step = hints[CurrentHintStep].Get()) step->CheckNextStep(obj);
}

// The ending is delayed by half a second, and isBlocked stops touches during that wait. It also
// keeps a grace time still running from starting the countdown, while clearing the flag stops one
// already started. isWin is not set here.
void Level::Win(Callback callback) {
    HideHint();
    isBlocked = true;
    TaskUtil::Delay(0.5f, std::move(callback));
    allowCheckAlertShowAdsPopup = false;
}

void Level::Lose(Callback callback) {
    HideHint();
    isBlocked = true;
    TaskUtil::Delay(0.5f, std::move(callback));
    allowCheckAlertShowAdsPopup = false;
}

void Level::ShowHappyEnding() {
    SetActive(PoseHappy, true);
    SetActive(PoseSad, false);
    SetActive(PoseBe, false);
    if (LevelSound* sound = levelSound.Get()) sound->PlayWinSound();
    GameController::Instance->DOWin();
}

// Unlike the happy ending, this makes no call to GameController.
void Level::ShowSadEnding() {
    SetActive(PoseSad, true);
    SetActive(PoseHappy, false);
    SetActive(PoseBe, false);
    if (LevelSound* sound = levelSound.Get()) sound->PlayLoseSound();
}

void Level::DoSavePal() {
    if (GamePlay* screen = gamePlay.Get()) screen->OnSavePalOpen();
}

void Level::UsePowerUp() {}
void Level::ShowHideWin() {}
void Level::ShowHideLose() {}

// These strings are the names used in template data. LevelContentCheck looks up several of them,
// such as PoseBe and hints, so a rename must be made in both places.
void Level::Describe(engine::TypeBuilder<Level>& t) {
    t.Field("isWin", &Level::isWin);
    t.Field("isLose", &Level::isLose);
    t.Field("isBlocked", &Level::isBlocked);
    t.Field("inputManager", &Level::inputManager);
    t.Field("PoseBe", &Level::PoseBe);
    t.Field("PoseHappy", &Level::PoseHappy);
    t.Field("PoseSad", &Level::PoseSad);
    t.Field("targetItem", &Level::targetItem);
    t.Field("CurrentHintStep", &Level::CurrentHintStep);
    t.Field("hints", &Level::hints);
    t.Field("showWhenPlayHints", &Level::showWhenPlayHints);
    t.Field("levelSound", &Level::levelSound);
    t.Field("happyEndingOffset", &Level::happyEndingOffset);
    t.Field("poorEndingOffset", &Level::poorEndingOffset);
    t.Field("isHappyEnding", &Level::isHappyEnding);
    t.Method("ShowHint", &Level::ShowHint);
    t.Method("HideHint", &Level::HideHint);
    t.Method("ResetHint", &Level::ResetHint);
    t.Method("NextHintStep", &Level::NextHintStep);
    t.Method("CheckTrueStep", &Level::CheckTrueStep);
    t.Method("CheckNextHintStep", &Level::CheckNextHintStep);
    t.Method("ShowHappyEnding", &Level::ShowHappyEnding);
    t.Method("ShowSadEnding", &Level::ShowSadEnding);
    t.Method("DoSavePal", &Level::DoSavePal);
    t.Method("UsePowerUp", &Level::UsePowerUp);
    t.Method("ShowHideWin", &Level::ShowHideWin);
    t.Method("ShowHideLose", &Level::ShowHideLose);
}

}  // namespace game
