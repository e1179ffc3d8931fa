/*
 * Turns taps on the in-level screen into calls on the game controller. The gates nest:
 * BlockSpending asks BlockNavigation, which asks BlockClick, so a button picks the strictest one
 * it needs. Leaving or replaying a level goes through a screen fade whose callback does the actual
 * swap, while hints, skips and power-ups go through StoredOrRewarded, which chooses between a
 * stored unit and a rewarded ad. Callbacks that run later capture a Ref and look the controllers
 * up again, because the screen or the level may be gone by then.
 */
#include "game/UIController/GamePlay.hpp"

#include <string>

#include "engine/Registry.hpp"
#include "engine/TweenShortcuts.hpp"
#include "game/GameController/GameController.hpp"
#include "game/LevelPlay/Level.hpp"
#include "game/Services/Bridge.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/Popup/Shop/ShopPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/Utils/StoredOrRewarded.hpp"
#include "game/Utils/TaskUtil.hpp"
#include "services/AdsManager/AdsManager.hpp"

namespace game {

namespace {

// Gives null both when there is no game controller and when the controller holds no level, so
// callers need a single check.
Level* LiveLevel() {
    GameController* gc = GameController::Instance.Get();
    return gc ? gc->currentLevel.Get() : nullptr;
}

// A reference that resolves to nothing is skipped, which lets OnOpen and the counter updates run
// through their objects without testing each one.
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

// Hides by scale and leaves the active flag alone, so bringing the object back takes a scale
// change, not SetActive.
void Collapse(const engine::Ref<engine::SceneObject>& obj) {
    if (engine::SceneObject* o = obj.Get()) o->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

// A stored unit pays through the controller's counter change, else a watched rewarded ad pays;
// either way `use` runs on the game controller.
void SpendOneOrWatch(int stored, void (UIController::*change)(int), void (GameController::*use)()) {
    // The two member pointers are all that differs between hint and power-up, so both share one
    // payment path. The counter change is called with -1, one unit for each use.
    StoredOrRewarded{.stored = stored,
                     .spendOne = [change] { ((*UIController::Instance).*change)(-1); },
                     .onStored = [use] { ((*GameController::Instance).*use)(); },
                     .onRewarded =
                         [use] {
                             // The ad ends some time after the tap, so the controller is looked up
                             // again here and the use is dropped if there is none.
                             if (GameController* gc = GameController::Instance.Get()) (gc->*use)();
                         }}
        .Pay();
}

}  // namespace

void GamePlay::Start() {
    if (sdk::NativeAdHolder* holder = nativeAd.Get()) {
        engine::Ref<TORVEXA::AdsManager> ads(TORVEXA::AdsManager::Instance());
        // The handler holds a Ref, not the raw manager pointer, so a paid event that arrives after
        // the manager is gone is ignored.
        holder->OnAdPaid.Subscribe([ads](const sdk::AdValue& value) {
            if (TORVEXA::AdsManager* manager = ads.Get()) manager->ImmersiveAdsHandleAdPaidEvent(value);
        });
        // Fetching comes after the subscription, so an event raised by this first request already
        // has its listener.
        holder->Fetch();
    }
}

// Runs for a fresh opening and also from OnClickReplay, which calls it with no OnClose in between.
// Whatever is added here must therefore cope with a screen that is already open.
void GamePlay::OnOpen() {
    SetActive(bottomBtns, true);
    BaseUI::OnOpen();
    helpReady = false;
    UpdateUIButtonHint();
    UpdateUIButtonSkip();
    if (ShopUnlockItem* offer = unlockRandomItem.Get()) offer->TryGetRandomItem();
    UIController* ui = UIController::Instance.Get();
    if (CoinContainer* counter = ui ? ui->coinContainer.Get() : nullptr) counter->Hide();
    // The hint button starts hidden and comes back only from level ID 3 on: ID 2 leaves it hidden,
    // ID 3 shows it. With no game controller it stays hidden.
    SetActive(btnHint, false);
    GameController* gc = GameController::Instance.Get();
    if (gc && gc->currentLevelID >= 3) SetActive(btnHint, true);
    SetActive(btnBack, true);
    SetActive(btnSkip, true);
    Collapse(savePal);
    // Counterpart of the collapsible banner requested in OnClose: the normal banner belongs to
    // play, the collapsible one to the time after it.
    if (Bridge* bridge = Bridge::Instance()) bridge->ShowNormalBannerAd();
    if (sdk::NativeAdHolder* holder = nativeAd.Get()) holder->Fetch();
}

void GamePlay::OnClose() {
    if (Bridge* bridge = Bridge::Instance()) bridge->ShowCollapsibleBannerAd();
    BaseUI::OnClose();
}

// Reads the stored count afresh and shows exactly one of two badges. With 2 hints stored the
// number badge reads "2"; with 0 the video badge appears, and the old number text can stay because
// its badge is hidden.
void GamePlay::UpdateUIButtonHint() {
    const int hint = LocalStorage::Hint();
    if (hint > 0) {
        if (engine::Text* text = hintNumberText.Get()) text->text = std::to_string(hint);
        SetActive(hintVideo, false);
        SetActive(hintNumber, true);
    } else {
        SetActive(hintVideo, true);
        SetActive(hintNumber, false);
    }
}

// Same rule as for hints, on the stored skips: a positive count shows the number badge, anything
// else the video badge that stands for paying with an ad.
void GamePlay::UpdateUIButtonSkip() {
    const int skip = LocalStorage::Skip();
    if (skip > 0) {
        if (engine::Text* text = skipNumberText.Get()) text->text = std::to_string(skip);
        SetActive(skipVideo, false);
        SetActive(skipNumber, true);
    } else {
        SetActive(skipVideo, true);
        SetActive(skipNumber, false);
    }
}

void GamePlay::UpdateUIButtonPowerUp() {}

bool GamePlay::BlockClick() {
    // Without a live level there is nothing for these buttons to act on.
    Level* level = LiveLevel();
    return !level || level->isWin || level->isLose;
}

bool GamePlay::BlockNavigation() {
    if (BlockClick()) return true;
    UIController* ui = UIController::Instance.Get();
    // A missing UI controller counts as no fade running, so in that case BlockClick alone decides.
    return ui && ui->IsFadingScreen();
}

bool GamePlay::BlockSpending() {
    if (BlockNavigation()) return true;
    // A final step plays: the level's ending is on its way.
    Level* level = LiveLevel();
    return !level || level->isBlocked;
}

void GamePlay::LeaveLevel() {
    if (GameController* gc = GameController::Instance.Get()) gc->LeaveLevel();
}

void GamePlay::OnClickBack() {
    if (BlockNavigation()) return;
    // Called before the fade, not in its callback: the half-second delay started by OnSavePalOpen
    // can run out while the fade is still going, and the level must already count as left by then.
    LeaveLevel();
    engine::Ref<GamePlay> self(this);
    UIController::Instance->StartFadeScreen([self] {
        // The screen closes first, then the level is destroyed, and the level grid opens last.
        // Each step has its own check, so one missing object does not hold up the others.
        if (GamePlay* screen = self.Get()) screen->OnClose();
        if (GameController* gc = GameController::Instance.Get()) gc->DestroyLevel();
        if (UIController* ui = UIController::Instance.Get()) {
            if (SelectLevel* grid = ui->selectLevel.Get()) grid->OnOpen(false, false);
        }
    });
}

void GamePlay::OnClickReplay() {
    if (BlockNavigation()) return;
    LeaveLevel();
    engine::Ref<GamePlay> self(this);
    UIController::Instance->StartFadeScreen([self] {
        // The reload comes before OnOpen because OnOpen reads the controller's current level ID to
        // decide on the hint button. OnClose is not called, so a replay requests no collapsible
        // banner.
        if (GameController* gc = GameController::Instance.Get()) gc->ReloadLevel();
        if (GamePlay* screen = self.Get()) screen->OnOpen();
    });
}

void GamePlay::OnClickHint() {
    if (BlockSpending()) return;
    // BlockSpending has already refused a missing level; the check says so to the optimiser too.
    Level* level = LiveLevel();
    if (!level) return;
    // A hint already on screen is not paid for again.
    if (level->hintShowed && !level->reloadLevelToShowHint) return;
    // A hint that cannot be shown is not paid for: every step is passed and no reload (which
    // starts the steps again) is pending.
    if (!level->reloadLevelToShowHint && level->CurrentHintStep >= static_cast<int>(level->hints.size())) {
        // With three hints, steps 0 to 2 go on to payment, while a CurrentHintStep of 3 ends here
        // at no cost. Only a level with an empty list gets the ShowHint call.
        if (level->hints.empty()) level->ShowHint();  // says the level has no steps
        return;
    }
    SpendOneOrWatch(LocalStorage::Hint(), &UIController::OnHintChanged, &GameController::UseHint);
}

void GamePlay::OnClickSkip() {
    if (BlockSpending()) return;
    // Written out instead of using SpendOneOrWatch because the two routes differ: a stored skip
    // also adds skipCoinReward, 50 coins, whereas the ad route only skips and first checks that
    // the level is still undecided.
    StoredOrRewarded{.stored = LocalStorage::Skip(),
                     .spendOne = [] { UIController::Instance->OnSkipChanged(-1); },
                     .onStored =
                         [] {
                             GameController::Instance->SkipLevel();
                             UIController::Instance->OnCoinChanged(skipCoinReward, true);
                         },
                     .onRewarded =
                         [] {
                             // A level that has ended meanwhile is not skipped: its win already
                             // advanced.
                             GameController* gc = GameController::Instance.Get();
                             Level* level = LiveLevel();
                             if (gc && level && !level->isWin && !level->isLose) gc->SkipLevel();
                         }}
        .Pay();
}

void GamePlay::OnClickPowerUp() {
    if (BlockSpending()) return;
    SpendOneOrWatch(LocalStorage::PowerUp(), &UIController::OnPowerUpChanged, &GameController::UsePowerUp);
}

// Runs as a chain of callbacks: the rewarded ad, the popup scaling in over 0.5 s, the coins flying
// from its content, and 0.25 s after the flight's callback the counter and the popup hide again.
// Each link starts the next, so a link that returns early ends the chain there.
void GamePlay::OnClickCoin() {
    if (BlockNavigation()) return;
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    engine::Ref<GamePlay> self(this);
    bridge->ShowRewardedAd([self] {
        GamePlay* screen = self.Get();
        UIController* ui = UIController::Instance.Get();
        if (!screen || !ui || !screen->addCoinContainer || !screen->addCoinPopup) return;
        // The later steps capture these two references and not the screen, so from here on they no
        // longer depend on the screen itself.
        engine::Ref<engine::SceneObject> popup = screen->addCoinPopup;
        engine::Ref<engine::SceneObject> content = screen->addCoinContainer;
        // Collapsed before the popup is activated, otherwise the content could show at full size
        // before the scale-in starts.
        content->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        popup->SetActive(true);
        // OnOpen hid the coin counter for play, so it is shown for the length of this reward and
        // hidden again in the last step.
        if (CoinContainer* counter = ui->coinContainer.Get()) counter->Show();
        engine::DOScale(content->transform(), engine::Vector3{1.0f, 1.0f, 1.0f}, 0.5f)
            .OnComplete([popup, content] {
                UIController* controller = UIController::Instance.Get();
                if (!controller || !content) return;
                // The start point is read after the scale-in has completed, from wherever the
                // content stands at that moment.
                controller->StartFlyViewCoin(content->transform()->position(), freeCoinReward, [popup] {
                    TaskUtil::Delay(0.25f, [popup] {
                        UIController* c = UIController::Instance.Get();
                        if (CoinContainer* counter = c ? c->coinContainer.Get() : nullptr) counter->Hide();
                        if (engine::SceneObject* p = popup.Get()) p->SetActive(false);
                    });
                });
            });
    });
}

void GamePlay::OnClickShopBtn() {
    UIController* ui = UIController::Instance.Get();
    if (ShopPopup* shop = ui ? ui->shopPopup.Get() : nullptr) shop->OnOpen();
}

void GamePlay::OnSavePalOpen() {
    // Taken now and not inside the delay: after half a second LiveLevel could return a different
    // level, such as the one loaded by a replay, and the ending would play on that one.
    engine::Ref<Level> handedOver(LiveLevel());
    TaskUtil::Delay(0.5f, [handedOver] {
        // The player may have left within the half second (back, replay, skip): the ending
        // belongs to the level that handed over, and only while the player is still in it.
        Level* level = handedOver.Get();
        GameController* gc = GameController::Instance.Get();
        if (!gc || !gc->IsPlaying(level)) return;
        // The flag is set before the call wherever this screen starts a happy ending; keep that
        // order.
        level->isHappyEnding = true;
        level->ShowHappyEnding();
    });
}

void GamePlay::OnClickHelp() {
    if (!helpReady) return;
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    engine::Ref<GamePlay> self(this);
    bridge->ShowRewardedAd([self] {
        if (GamePlay* screen = self.Get()) Collapse(screen->savePal);
        if (Level* level = LiveLevel()) {
            level->isHappyEnding = true;
            level->ShowHappyEnding();
        }
    });
}

void GamePlay::OnClickHelpWithoutAds() {
    if (!helpReady) return;
    Collapse(savePal);
    if (Level* level = LiveLevel()) {
        level->isHappyEnding = true;
        level->ShowHappyEnding();
    }
}

// Needs no helpReady, unlike the two help buttons. The panel collapses first, then the sad ending
// goes to the level that is live at the tap.
void GamePlay::OnClickNoThanks() {
    Collapse(savePal);
    if (Level* level = LiveLevel()) level->ShowSadEnding();
}

// The registered names are plain strings, separate from the C++ identifiers, so renaming a member
// here leaves its registered name as it was until the string is changed too.
void GamePlay::Describe(engine::TypeBuilder<GamePlay>& t) {
    t.Field("textLevel", &GamePlay::textLevel);
    t.Field("textLevelCaption", &GamePlay::textLevelCaption);
    t.Field("unlockRandomItem", &GamePlay::unlockRandomItem);
    t.Field("btnBack", &GamePlay::btnBack);
    t.Field("btnHint", &GamePlay::btnHint);
    t.Field("btnSkip", &GamePlay::btnSkip);
    t.Field("bottomBtns", &GamePlay::bottomBtns);
    t.Field("hintVideo", &GamePlay::hintVideo);
    t.Field("hintNumber", &GamePlay::hintNumber);
    t.Field("hintNumberText", &GamePlay::hintNumberText);
    t.Field("skipVideo", &GamePlay::skipVideo);
    t.Field("skipNumber", &GamePlay::skipNumber);
    t.Field("skipNumberText", &GamePlay::skipNumberText);
    t.Field("savePal", &GamePlay::savePal);
    t.Field("targetItem", &GamePlay::targetItem);
    t.Field("targetItemNoAds", &GamePlay::targetItemNoAds);
    t.Field("addCoinPopup", &GamePlay::addCoinPopup);
    t.Field("addCoinContainer", &GamePlay::addCoinContainer);
    t.Field("nativeAd", &GamePlay::nativeAd);
    t.Method("OnClickBack", &GamePlay::OnClickBack);
    t.Method("OnClickReplay", &GamePlay::OnClickReplay);
    t.Method("OnClickHint", &GamePlay::OnClickHint);
    t.Method("OnClickSkip", &GamePlay::OnClickSkip);
    t.Method("OnClickPowerUp", &GamePlay::OnClickPowerUp);
    t.Method("OnClickCoin", &GamePlay::OnClickCoin);
    t.Method("OnClickShopBtn", &GamePlay::OnClickShopBtn);
    t.Method("OnSavePalOpen", &GamePlay::OnSavePalOpen);
    t.Method("OnClickHelp", &GamePlay::OnClickHelp);
    t.Method("OnClickHelpWithoutAds", &GamePlay::OnClickHelpWithoutAds);
    t.Method("OnClickNoThanks", &GamePlay::OnClickNoThanks);
}

}  // namespace game
