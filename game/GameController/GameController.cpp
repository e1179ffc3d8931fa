/*
 * Runs the course of the game: what opens after loading, which level is live, how a win, loss,
 * skip or hint is handled and how progress is stored. Three numbers drive it: currentLevelID is
 * the level in play, LocalStorage::CurrentLevelID the resume point, and LocalStorage::LastLevel
 * the frontier of unlocked levels. NextLevelData moves these numbers first, and NextLevel then
 * loads whatever currentLevelID has become. Level endings finish in callbacks and delays, so
 * IsPlaying tells late ones whether their level is still live.
 */
#include "game/GameController/GameController.hpp"

#include <algorithm>

#include "engine/Application.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/Resources.hpp"
#include "engine/Scene.hpp"
#include "engine/Template.hpp"
#include "engine/Time.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/Popup/LoadingScreen.hpp"
#include "game/UIController/Popup/NoInternetPopup.hpp"
#include "game/UIController/Popup/ShopUnlockPopup.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/UIController.hpp"
#include "game/UIController/Win.hpp"
#include "game/Utils/EventDispacher.hpp"
#include "game/Utils/EventName.hpp"
#include "game/Utils/LocalStorage.hpp"
#include "game/Utils/TaskUtil.hpp"

namespace game {

namespace {
// Level ids run from 1 to kTotal, while levels and levelCaptions are indexed from 0, so level n is
// at n - 1.
constexpr int kTotal = LocalStorage::TotalLevel;
}

void GameController::Awake() {
    if (screenShot) screenShot->SetActive(false);
    // The first controller to wake keeps the role; a later one does not replace it.
    if (!Instance) Instance = this;
    engine::Application::targetFrameRate = 60;
    engine::Input::multiTouchEnabled = false;

    levels.clear();
    levels.reserve(kTotal);
    for (int i = 0; i < kTotal; ++i) {
        levels.emplace_back(i);
        if (isUnlockAllLevel) levels.back().SetState(LevelState::Pass);
    }
    // The first level is opened only on a first launch. FirstOpen is still set here because
    // OnLoadingScreenComplete clears it later. With everything unlocked the record is already Pass
    // and must not be lowered.
    if (LocalStorage::FirstOpen() && !isUnlockAllLevel) levels[0].SetState(LevelState::Processing);

    // Levels added after the player had finished them all: the next one becomes the resume point.
    if (LocalStorage::CurrentLevelID() < kTotal && LocalStorage::IsPassedAllLevel()) {
        // If the game grew from 60 levels to 80, a player who had finished all 60 resumes at 61.
        // Clearing the flag keeps the next launch from advancing again.
        LocalStorage::SetIsPassedAllLevel(false);
        LocalStorage::SetCurrentLevelID(LocalStorage::CurrentLevelID() + 1);
    }
    // Read only after the adjustment above, so the session starts from the corrected level.
    currentLevelID = LocalStorage::CurrentLevelID();
}

void GameController::Start() {
    engine::Ref<GameController> self(this);
    UIController::Instance->loadingPopup->Run([self] { self->OnLoadingScreenComplete(); });
    StartCoroutine(CheckInternetRoutine());
    LocalStorage::SetFirstOpenAlertNoAdsPopup(true);
    LastTimeShowAlertAdsPopup = engine::Time::time;
}

// Runs when the loading popup completes. The order of the cases matters: the unlock-all setting
// wins over a first launch, which goes straight into a level, and a player with nothing left to
// play gets the level grid instead of the main menu.
void GameController::OnLoadingScreenComplete() {
    UIController& ui = *UIController::Instance;
    SoundController& sound = *SoundController::Instance;
    if (isUnlockAllLevel) {
        ui.mainMenu->OnClose();
        ui.selectLevel->OnOpen(false, false);
        sound.PlayBackgroundSound(sound.listMusicSelectLevel);
    } else if (LocalStorage::FirstOpen()) {
        // Cleared before the level loads, so the next launch takes one of the later branches.
        LocalStorage::SetFirstOpen(false);
        ui.mainMenu->OnClose();
        LoadLevel(currentLevelID);
        sound.PlayBackgroundSound(sound.listMusicGamePlay);
        ui.gamePlay->OnOpen();
    } else if (currentLevelID == kTotal && LocalStorage::IsPassedAllLevel()) {
        ui.mainMenu->OnClose();
        ui.selectLevel->OnOpen(false, false);
        sound.PlayBackgroundSound(sound.listMusicSelectLevel);
    } else {
        ui.mainMenu->OnOpen();
        sound.PlayBackgroundSound(sound.listMusicMainMenu);
    }
    ui.OnStart();
    // The one-day ad removal is tested here only, once per launch.
    if (LocalStorage::HasNoAds1DayEnded() && LocalStorage::RemoveAds1Day()) {
        // Clearing the flag makes the expiry reach the bridge once and not again at each launch.
        LocalStorage::SetRemoveAds1Day(false);
        if (Bridge* bridge = Bridge::Instance()) bridge->SetExpireNoAds1Day();
    }
}

// The first check runs at once, before any waiting; after that the connection is polled every
// three seconds.
engine::Routine GameController::CheckInternetRoutine() {
    for (;;) {
        CheckInternetConnection();
        co_await engine::WaitForSeconds(3.0f);
    }
}

void GameController::CheckInternetConnection() {
    NoInternetPopup& popup = *UIController::Instance->noInternetPopup;
    const bool reachable =
        engine::Application::internetReachability != engine::NetworkReachability::NotReachable;
    // The popup's own IsOpen is the remembered state, so it is opened or closed only when
    // reachability has changed and not on every poll.
    if (!reachable && !popup.IsOpen) {
        popup.OnOpen();
    } else if (reachable && popup.IsOpen) {
        popup.OnClose();
    }
}

void GameController::LoadLevel(int id) {
    // Ids outside the range are pulled to the nearest level: 0 loads level 1, and anything above
    // kTotal loads the last.
    const int n = std::clamp(id, 1, kTotal);
    const std::string path = LevelPath + std::to_string(n);
    // A missing or broken template leaves the live level, its label and its caption as they are.
    auto levelTemplate = engine::Resources::Load<engine::Template>(path);
    if (!levelTemplate) {
        engine::Log::Error("MyDebug: Level " + std::to_string(n) + " template " + path +
                           " is missing or could not be loaded");
        return;
    }
    GamePlay& gamePlay = *UIController::Instance->gamePlay;
    // The old level goes only once the new template is known to have loaded.
    DestroyLevel();

    engine::SceneObject* instance = levelTemplate->Instantiate(*scene(), levelParent.Get());
    if (!instance) {
        engine::Log::Error("MyDebug: Level " + std::to_string(n) + " template " + path +
                           " could not be instantiated");
        return;
    }
    gamePlay.textLevel->text = "Level " + std::to_string(n);
    instance->SetName("Level_" + std::to_string(n));
    currentLevelPrefab = instance;
    currentLevel = instance->GetComponent<Level>();
    if (!currentLevel)
        engine::Log::Error("MyDebug: Level " + std::to_string(n) + " has no Level component on its root");
    // A null step in the list would silently show nothing when its turn comes.
    for (size_t i = 0; currentLevel && i < currentLevel->hints.size(); ++i)
        if (!currentLevel->hints[i])
            engine::Log::Error("MyDebug: Level " + std::to_string(n) + " hint step " + std::to_string(i) +
                               " is not set");
    // Set from the clamped number, so later reloads, hints and progress refer to the level really
    // shown.
    currentLevelID = n;

    if (n - 1 < static_cast<int>(levelCaptions.size())) {
        gamePlay.textLevelCaption->text = levelCaptions[n - 1];
    } else {
        engine::Log::Error("MyDebug: Level " + std::to_string(n) + " Missing LevelCaption ");
    }
    gamePlay.OnOpen();
    if (Bridge* bridge = Bridge::Instance()) bridge->SendEventLoadLevel(n);
}

void GameController::DestroyLevel() {
    if (engine::SceneObject* live = currentLevelPrefab.Get()) scene()->Destroy(live);
    // Clearing the reference makes IsPlaying false at once, so a pending win callback finds no
    // live level.
    currentLevelPrefab = nullptr;
    engine::Resources::UnloadUnusedAssets();
}

void GameController::ReloadLevel() {
    LoadLevel(currentLevelID);
}

// Loads currentLevelID as it stands, without adding one: NextLevelData must already have moved it,
// otherwise the same level is loaded again.
void GameController::NextLevel() {
    engine::Log::Info("Current level ID = " + std::to_string(currentLevelID));
    LoadLevel(currentLevelID);
    CheckShowUnlockPopup(currentLevelID);
}

// Records the end of the current level and picks the next, without loading it. With frontier 5 and
// resume 3, finishing 5 passes it, opens 6 and sets all three numbers to 6. With frontier and
// resume 5, replaying 3 leaves the frontier and the records alone and moves the current and resume
// levels to 4.
void GameController::NextLevelData() {
    const int cur = currentLevelID;
    const int resume = LocalStorage::CurrentLevelID();
    const int frontier = LocalStorage::LastLevel();
    auto record = [this](int level) -> LevelData& { return levels[std::clamp(level - 1, 0, kTotal - 1)]; };

    // The frontier level always advances the frontier, wherever a replay has left the resume
    // point; otherwise winning it from the grid would never unlock the next level.
    const bool advancesFrontier = cur == frontier || (cur <= resume && isUnlockAllLevel);
    if (!advancesFrontier && cur > resume) {
        // Beyond the resume point (unlocked by an advertisement): passed, progress unchanged.
        record(cur).SetState(LevelState::Pass);
        // With frontier 5 and resume 5, finishing level 9 marks it passed and returns the player
        // to 5. If 5 cannot be loaded, the player stays on 9.
        if (CanMoveOnTo(frontier, cur)) currentLevelID = frontier;
        return;
    }
    const int nextID = std::clamp(cur + 1, 0, kTotal);
    // On the last level nextID equals cur, so there is nothing new to load and the check is
    // skipped.
    if (nextID != cur && !CanMoveOnTo(nextID, cur)) {
        // A level the game cannot load never becomes current or unlocked: the player would be
        // stranded on it. The win still counts; the player stays on the level just played.
        record(cur).SetState(LevelState::Pass);
        currentLevelID = cur;
        return;
    }
    if (advancesFrontier) {
        record(cur).SetState(LevelState::Pass);
        // Index cur is the record of level cur + 1. On the last level the clamp lands on the
        // record just set to Pass, which the next test leaves alone.
        LevelData& next = levels[std::clamp(cur, 0, kTotal - 1)];
        // Only a locked level is opened; one already passed through an advertisement keeps its
        // Pass.
        if (next.State() == LevelState::Lock) next.SetState(LevelState::Processing);
        LocalStorage::SetLastLevel(std::clamp(cur + 1, 0, kTotal));
    }
    currentLevelID = nextID;
    LocalStorage::SetCurrentLevelID(currentLevelID);
}

// Tests a level by loading its template, and logs the reason on failure. The stay argument is used
// only in that message; the caller does the staying.
bool GameController::CanMoveOnTo(int n, int stay) const {
    const std::string path = LevelPath + std::to_string(n);
    std::string error;
    if (engine::Resources::Load<engine::Template>(path, &error)) return true;
    engine::Log::Error("MyDebug: Level " + std::to_string(n) + " template " + path + " cannot be loaded (" +
                       error + "); staying on level " + std::to_string(stay));
    return false;
}

// Marks the level as left while its object still exists, so IsPlaying turns false before the fade
// has replaced it.
void GameController::LeaveLevel() {
    if (Level* level = currentLevel.Get()) level->isLeft = true;
}

// A level counts as played only if it is the current one, its instance has not been destroyed and
// the player has not left it.
bool GameController::IsPlaying(const Level* level) const {
    return level && level == currentLevel.Get() && currentLevelPrefab && !level->isLeft;
}

void GameController::SkipLevel() {
    LeaveLevel();
    if (Level* level = currentLevel.Get()) level->HideHint();
    // Kept before NextLevelData changes currentLevelID, because the choice between grid and next
    // level depends on the level skipped.
    const int skipped = currentLevelID;
    NextLevelData();
    // Only a frontier that has reached the last level means every level is finished; level 80
    // unlocked by an advertisement ahead of the frontier does not.
    const bool passedAll = skipped == kTotal && LocalStorage::LastLevel() == kTotal;
    engine::Ref<GameController> self(this);
    // Progress is already settled here; the level is swapped inside the fade's callback.
    UIController::Instance->StartFadeScreen([self, skipped, passedAll] {
        if (skipped == kTotal) {
            if (passedAll) LocalStorage::SetIsPassedAllLevel(true);
            UIController& ui = *UIController::Instance;
            ui.gamePlay->OnClose();
            self->DestroyLevel();
            ui.selectLevel->OnOpen(false, false);
        } else {
            self->NextLevel();
        }
    });
}

void GameController::UseHint() {
    Level* level = currentLevel.Get();
    // A level that has ended or whose final step plays is not reloaded for a hint (the win
    // would be lost), and a hint already on screen is not shown, nor reported, again.
    if (!level || level->isBlocked) return;
    if (!level->reloadLevelToShowHint && level->hintShowed) return;
    if (level->reloadLevelToShowHint) {
        LoadLevel(currentLevelID);
        engine::Ref<GameController> self(this);
        // The level is looked up again when the delay ends, because LoadLevel has replaced the one
        // that the local pointer refers to.
        TaskUtil::Delay(0.5f, [self] { self->currentLevel->ShowHint(); });
    } else {
        level->ShowHint();
    }
    if (Bridge* bridge = Bridge::Instance()) bridge->SendEventShowHint(currentLevelID);
}

void GameController::ShowHint() {
    UseHint();
}

void GameController::UsePowerUp() {}

void GameController::DOWin() {
    Level* level = currentLevel.Get();
    // The first ending counts: a second win, or a win after a loss, is ignored.
    if (!level || level->isWin || level->isLose) return;
    // Set before the event goes out, so a listener that reports another ending is turned away by
    // the test above.
    level->isWin = true;
    EventDispacher::Dispatch(EventName::GameFinish);
    // The win screen belongs to this level: nothing opens for it once the player has left it.
    engine::Ref<Level> won(level);
    engine::Ref<GameController> self(this);
    level->Win([self, won] {
        // Checked here when the level's own win sequence finishes and again after the half second,
        // since the player can leave during either wait.
        if (!self || !self->IsPlaying(won.Get())) return;
        TaskUtil::Delay(0.5f, [self, won] {
            if (!self || !self->IsPlaying(won.Get())) return;
            UIController& ui = *UIController::Instance;
            ui.gamePlay->OnClose();
            ui.win->OnOpen();
        });
    });
}

void GameController::DOLose() {
    Level* level = currentLevel.Get();
    if (!level || level->isWin || level->isLose) return;
    level->isLose = true;
    EventDispacher::Dispatch(EventName::GameFinish);
    engine::Ref<GameController> self(this);
    level->Lose([self] {
        // The id is read when the fade calls back, and the lost level is then loaded anew with its
        // flags reset.
        UIController::Instance->StartFadeScreen([self] { self->LoadLevel(self->currentLevelID); });
        // Losing on levels 1 to 3 shows no interstitial; from level 4 on it does.
        if (self->currentLevelID > 3) {
            if (Bridge* bridge = Bridge::Instance()) bridge->ShowInterstitialAd(false);
        }
    });
}

void GameController::PlayTapFx(engine::Vector3 pos) {
    // A scene without the effect still routes its taps.
    engine::ParticleSystem* fx = tapFx.Get();
    if (!fx) return;
    // Moved before it plays, so the effect starts at the tap and not at its previous place.
    fx->transform()->SetPosition(pos);
    fx->Play(true);
}

void GameController::CheckShowUnlockPopup(int id) {
    if (!IsInSequence(id)) return;
    TaskUtil::Delay(0.5f, [] { UIController::Instance->shopUnlockPopup->OnOpen(); });
}

// Compares id with a1, a1 + d, a1 + 2d and so on for kTotal terms. Were a1 5 and d 10, levels 5,
// 15 and 25 would match and 10 would not. Stepping instead of dividing also copes with a d of
// zero, which matches a1 alone.
bool GameController::IsInSequence(int id) const {
    for (int k = 0; k < kTotal; ++k)
        if (id == a1 + d * k) return true;
    return false;
}

// Binds members to text names. The strings are separate from the C++ identifiers, so renaming a
// member here does not rename it for whatever looks it up by text.
void GameController::Describe(engine::TypeBuilder<GameController>& t) {
    t.Field("levelParent", &GameController::levelParent);
    t.Field("tapFx", &GameController::tapFx);
    t.Field("levelCaptions", &GameController::levelCaptions);
    t.Field("isUnlockAllLevel", &GameController::isUnlockAllLevel);
    t.Field("screenShot", &GameController::screenShot);
    t.Method("LoadLevel", &GameController::LoadLevel);
    t.Method("DestroyLevel", &GameController::DestroyLevel);
    t.Method("ReloadLevel", &GameController::ReloadLevel);
    t.Method("NextLevel", &GameController::NextLevel);
    t.Method("NextLevelData", &GameController::NextLevelData);
    t.Method("SkipLevel", &GameController::SkipLevel);
    t.Method("UseHint", &GameController::UseHint);
    t.Method("ShowHint", &GameController::ShowHint);
    t.Method("UsePowerUp", &GameController::UsePowerUp);
    t.Method("DOWin", &GameController::DOWin);
    t.Method("DOLose", &GameController::DOLose);
    t.Method("CheckShowUnlockPopup", &GameController::CheckShowUnlockPopup);
}

}  // namespace game
