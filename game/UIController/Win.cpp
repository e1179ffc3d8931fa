/*
 * Runs the screen shown after a win. Opening it pays the first-win coins, reveals the content,
 * frames the finished level and then moves the progress on. The buttons lead to the next level, a
 * replay or the level grid, each behind the controller's fade and each ignored while a fade runs.
 * When enough coins have been earned, the room popup opens in place of the next level. The order
 * inside OnOpen matters, because its checks read the level's state before the progress step.
 */
#include "game/UIController/Win.hpp"

#include "engine/Registry.hpp"
#include "engine/Transform.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/Popup/Room/RoomPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

namespace {

constexpr int kTotal = LocalStorage::TotalLevel;

void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

}  // namespace

bool Win::Fading() {
    UIController* ui = UIController::Instance.Get();
    return ui && ui->IsFadingScreen();
}

void Win::OnOpen() {
    // Numbers this opening, so a coin flight begun in it can tell on landing whether the screen
    // has since opened for another win.
    ++openings_;
    open_ = true;
    GameController& gc = *GameController::Instance;
    UIController& ui = *UIController::Instance;
    gameObject()->SetActive(true);
    SetActive(container, true);
    if (CrossAdsEvent* c = crossAds.Get()) c->HideCrossAds();
    if (ShopUnlockItem* offer = unlockRandomItem.Get()) offer->TryGetRandomItem();
    // Kept here because the progress step at the end may change the controller's id; replay and
    // the last-level test use this copy.
    currentLV = gc.currentLevelID;
    if (!canvasGroup && container) canvasGroup = container->GetComponent<engine::CanvasGroup>();
    // The content starts transparent and the buttons at scale 0, and the tweens below bring them
    // in.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
    for (const engine::Ref<engine::SceneObject>& button : listButton)
        if (engine::SceneObject* b = button.Get()) b->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (CoinContainer* counter = ui.coinContainer.Get()) counter->Show();

    SetActive(btnX4Reward, false);
    const int index = currentLV - 1;
    // The first-win coins and the reward button depend on the level not being passed yet, so
    // winning a passed level again gives neither. Level 1 is read from levels[0], and an id
    // outside the list counts as no first win.
    if (index >= 0 && index < static_cast<int>(gc.levels.size()) &&
        gc.levels[static_cast<size_t>(index)].State() != LevelState::Pass) {
        SetActive(btnX4Reward, true);
        ui.OnCoinChanged(firstWinCoins, true);
    }
    SetActive(trollHimButton, true);
    BaseUI::OnOpen();
    // Only a frontier that has reached the last level means every level is finished; level 80
    // unlocked by an advertisement ahead of the frontier does not.
    if (currentLV == kTotal && LocalStorage::LastLevel() == kTotal) LocalStorage::SetIsPassedAllLevel(true);

    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // The completion gets its own copy of the handles, so it needs nothing from this screen
        // when the fade ends a second later.
        std::vector<engine::Ref<engine::SceneObject>> buttons = listButton;
        engine::DOFade(group, 1.0f, 1.0f).SetEase(engine::Ease::OutExpo).OnComplete([buttons] {
            for (size_t i = 0; i < buttons.size(); ++i) {
                engine::SceneObject* b = buttons[i].Get();
                if (!b) continue;
                // The buttons pop in one after another: button i waits i * 0.25 s, so the third
                // starts 0.5 s after the fade and is full size at 0.75 s. An empty handle still
                // uses up its slot.
                engine::DOScale(b->transform(), 1.0f, 0.25f)
                    .SetEase(engine::Ease::OutExpo)
                    .SetDelay(static_cast<float>(i) * 0.25f);
            }
        });
    }
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayWinPopup();
    engine::Ref<Win> self(this);
    TaskUtil::Delay(1.5f, [self] {
        if (UIController* controller = UIController::Instance.Get()) controller->CheckRatePopup();
        // False means that the player stays on this screen when no room is due.
        if (Win* screen = self.Get()) screen->CheckOpenRoom(false);
    });
    MoveCamera();
    for (const engine::Ref<engine::ParticleSystem>& fx : effectWin)
        if (engine::ParticleSystem* p = fx.Get()) p->Play(true);
    if (CrossAdsEvent* c = crossAds.Get()) c->ShowCrossAds();
    // Comes last, after the checks above have read the level's state and the stored last level.
    gc.NextLevelData();
}

void Win::OnClose() {
    // A reward flight that lands after this finds the screen closed and does not go on to the next
    // level.
    open_ = false;
    for (const engine::Ref<engine::ParticleSystem>& fx : effectWin)
        if (engine::ParticleSystem* p = fx.Get()) p->Stop(true);
    if (CrossAdsEvent* c = crossAds.Get()) c->HideCrossAds();
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
    BaseUI::OnClose();
    gameObject()->SetActive(false);
}

void Win::MoveCamera() {
    GameController* gc = GameController::Instance.Get();
    Level* level = gc ? gc->currentLevel.Get() : nullptr;
    if (!level) return;
    engine::Transform* t = level->transform();
    // Moves the level and not a camera. Position and scale are reset first so that both tweens
    // start from the same pose, also when the sad ending calls this a second time.
    t->SetPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    const engine::Vector3 offset = level->isHappyEnding ? level->happyEndingOffset : level->poorEndingOffset;
    engine::DOScale(t, 1.2f, 0.5f).SetEase(engine::Ease::Linear);
    engine::DOMove(t, engine::Vector3{0.0f, 0.0f, 0.0f} + offset, 0.5f, false).SetEase(engine::Ease::Linear);
}

void Win::CheckOpenRoom(bool nextLevel) {
    UIController* ui = UIController::Instance.Get();
    RoomPopup* room = ui ? ui->roomPopup.Get() : nullptr;
    // The first room opening and the later ones have separate thresholds.
    const int threshold = LocalStorage::FirstOpenRoom() ? roomThresholdAfterFirst : roomThreshold;
    const int last = LocalStorage::LastLevel();
    // Room 2 is due while the last level stands at 31 and room 3 while it stands at 61, each until
    // its flag is set. The flags are set only when the popup really opens, so a visit with too few
    // coins does not use them up.
    const bool room2Due = last == 31 && !LocalStorage::OpenRoomAtLV30();
    const bool room3Due = last == 61 && !LocalStorage::OpenRoomAtLV60();
    if (room && LocalStorage::TotalCoinEarned() >= threshold && !room->IsUnlockAll()) {
        if (room2Due) {
            LocalStorage::SetOpenRoomAtLV30(true);
            room->RoomOpenID = 2;
        } else if (room3Due) {
            LocalStorage::SetOpenRoomAtLV60(true);
            room->RoomOpenID = 3;
        }
        // Only the earned total restarts, so the next room needs newly earned coins; the balance
        // the player can spend is untouched.
        LocalStorage::SetTotalCoinEarned(0);
        engine::Ref<RoomPopup> roomRef(room);
        ui->StartFadeScreen([roomRef] {
            if (RoomPopup* r = roomRef.Get()) r->OnOpen();
        });
        LocalStorage::SetFirstOpenRoom(true);
        return;
    }
    // Reached only when no room opens; the room branch returns without starting the next level.
    if (nextLevel) NextLevel();
}

void Win::NextLevel() {
    engine::Ref<Win> self(this);
    UIController::Instance->StartFadeScreen([self] {
        Win* screen = self.Get();
        GameController* gc = GameController::Instance.Get();
        UIController* ui = UIController::Instance.Get();
        if (!screen || !gc || !ui) return;
        screen->OnClose();
        // No level follows the last one, so the level is destroyed and the grid opens instead.
        if (screen->currentLV == kTotal) {
            gc->DestroyLevel();
            if (SelectLevel* grid = ui->selectLevel.Get()) grid->OnOpen(false, false);
            return;
        }
        gc->NextLevel();
        if (GamePlay* play = ui->gamePlay.Get()) play->OnOpen();
    });
}

void Win::OnClickNextLevel() {
    if (Fading()) return;
    NextLevel();
}

void Win::OnClickReplay() {
    if (Fading()) return;
    engine::Ref<Win> self(this);
    UIController::Instance->StartFadeScreen([self] {
        Win* screen = self.Get();
        GameController* gc = GameController::Instance.Get();
        UIController* ui = UIController::Instance.Get();
        if (!screen || !gc || !ui) return;
        // The level just won, wherever the progress step left the current level.
        gc->currentLevelID = screen->currentLV;
        gc->ReloadLevel();
        if (GamePlay* play = ui->gamePlay.Get()) play->OnOpen();
        screen->OnClose();
    });
}

void Win::OnClickBackToSelectLevel() {
    if (Fading()) return;
    engine::Ref<Win> self(this);
    UIController::Instance->StartFadeScreen([self] {
        // Each step tests its own object, so a missing screen does not keep the level from being
        // destroyed or the grid from opening.
        if (Win* screen = self.Get()) screen->OnClose();
        if (GameController* gc = GameController::Instance.Get()) gc->DestroyLevel();
        UIController* ui = UIController::Instance.Get();
        if (SelectLevel* grid = ui ? ui->selectLevel.Get() : nullptr) grid->OnOpen(false, false);
    });
}

void Win::OnClickGetIt() {
    UIController* ui = UIController::Instance.Get();
    // Besides a fade, a coin flight blocks the tap too, so two rewards can't fly at once.
    if (!ui || ui->IsFlyingCoin || Fading()) return;
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    engine::Ref<Win> self(this);
    // Taken before the advertisement starts, so it names the opening in which the player tapped.
    const int opening = openings_;
    bridge->ShowRewardedAd([self, opening] {
        Win* screen = self.Get();
        UIController* controller = UIController::Instance.Get();
        if (!screen || !controller) return;
        engine::SceneObject* from = screen->getItButton.Get();
        const engine::Vector3 start = from ? from->transform()->position() : engine::Vector3{};
        // The reward is credited as the flight starts, whatever happens to this screen. Only the
        // follow-up depends on it: the room check, which then counts these coins as earned, or the
        // next level.
        controller->StartFlyViewCoin(start, rewardCoins, [self, opening] {
            // The screen may have closed (or opened for another win) while the coins flew.
            Win* s = self.Get();
            if (s && s->open_ && s->openings_ == opening) s->CheckOpenRoom(true);
        });
    });
}

void Win::OnClickTrollHim() {
    if (Fading()) return;
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    engine::Ref<Win> self(this);
    bridge->ShowRewardedAd([self] {
        Win* screen = self.Get();
        GameController* gc = GameController::Instance.Get();
        if (!screen || !gc) return;
        if (Level* level = gc->currentLevel.Get()) {
            // Changed before MoveCamera runs, because that call picks the level's offset by this
            // flag.
            level->isHappyEnding = false;
            level->ShowSadEnding();
        }
        screen->MoveCamera();
        // Hides the content while the screen's own object stays active, leaving the level in view
        // for the 2.5 s before the next one; OnOpen shows the container again.
        SetActive(screen->container, false);
        TaskUtil::Delay(2.5f, [self] {
            if (Win* s = self.Get()) {
                s->NextLevel();
                s->OnClose();
            }
        });
    });
}

void Win::Describe(engine::TypeBuilder<Win>& t) {
    t.Field("canvasGroup", &Win::canvasGroup);
    t.Field("btnX4Reward", &Win::btnX4Reward);
    t.Field("crossAds", &Win::crossAds);
    t.Field("effectWin", &Win::effectWin);
    t.Field("unlockRandomItem", &Win::unlockRandomItem);
    t.Field("getItButton", &Win::getItButton);
    t.Field("trollHimButton", &Win::trollHimButton);
    t.Field("listButton", &Win::listButton);
    // The five tap handlers registered here test for a running fade first. NextLevel has no such
    // test of its own, so its callers have to decide when it may run.
    t.Method("OnClickNextLevel", &Win::OnClickNextLevel);
    t.Method("OnClickReplay", &Win::OnClickReplay);
    t.Method("OnClickBackToSelectLevel", &Win::OnClickBackToSelectLevel);
    t.Method("OnClickGetIt", &Win::OnClickGetIt);
    t.Method("OnClickTrollHim", &Win::OnClickTrollHim);
}

}  // namespace game
