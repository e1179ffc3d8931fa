/*
 * Fills one cell of the level grid and handles its tap. SetData clears what an earlier fill left,
 * then picks the icon and background from the level's record. The tap reads that record again, so
 * it acts on the state at that moment and not on what the cell drew. A playable level starts at
 * once and a locked one after a rewarded advertisement, and both ways end in the same screen fade.
 */
#include "game/UIController/SelectLevelController/CellUI.hpp"

#include <string>

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/TweenManager.hpp"
#include "game/GameController/GameController.hpp"
#include "game/Services/Bridge.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/SelectLevel.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

namespace {

std::string StateName(LevelState state) {
    switch (state) {
        case LevelState::Null:
            return "Null";
        case LevelState::Lock:
            return "Lock";
        case LevelState::Processing:
            return "Processing";
        case LevelState::Pass:
            return "Pass";
        case LevelState::UnlockByAds:
            return "UnlockByAds";
    }
    // A value outside the named states still logs, as its number.
    return std::to_string(static_cast<int>(state));
}

void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

// Ids count from 1 and the vector from 0, so id 1 reads levels[0]. The result is null without a
// game controller or for an id outside 1 to size, and callers test for that.
LevelData* Record(int id) {
    GameController* gc = GameController::Instance.Get();
    if (!gc || id < 1 || id > static_cast<int>(gc->levels.size())) return nullptr;
    return &gc->levels[static_cast<size_t>(id - 1)];
}

// Behind the covered screen: the grid closes and level `id` starts.
void StartLevel(int id) {
    // The lambda holds only the number and looks up both controllers again, because it runs later,
    // when the fade has covered the screen.
    UIController::Instance->StartFadeScreen([id] {
        UIController* ui = UIController::Instance.Get();
        GameController* gc = GameController::Instance.Get();
        if (!ui || !gc) return;
        if (SelectLevel* grid = ui->selectLevel.Get()) grid->OnClose();
        if (SoundController* sound = SoundController::Instance.Get())
            sound->PlayBackgroundSound(sound->listMusicGamePlay);
        gc->LoadLevel(id);
        if (GamePlay* screen = ui->gamePlay.Get()) screen->OnOpen();
    });
}

}  // namespace

void CellUI::SetData(int idCell) {
    // With 80 levels in rows of three, the last row asks for 79, 80 and 81, and the cell for 81
    // hides here. It returns before ID is written, so a hidden cell keeps its former number.
    SetActive(container, idCell <= LocalStorage::TotalLevel);
    if (idCell > LocalStorage::TotalLevel) return;
    ID = idCell;
    if (engine::Text* text = textLevelID.Get()) text->text = std::to_string(idCell);
    // A tween still running would overwrite the scale set on the next line, so it is stopped
    // first.
    engine::Tweens::Kill(transform());
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    SetActive(ico_Done, false);
    SetActive(ico_Playing, false);
    SetActive(ico_WatchAds, false);
    if (engine::Button* b = button.Get()) b->SetEnabled(true);

    // Without a record the cell shows its number but no icon, and its background stays as it was.
    LevelData* record = Record(ID);
    if (!record) return;
    engine::Image* bg = bgImage.Get();
    auto look = [&](const engine::Ref<engine::SceneObject>& icon,
                    const engine::AssetPtr<engine::Sprite>& sprite) {
        SetActive(icon, true);
        if (bg) bg->sprite = sprite;
    };
    switch (record->State()) {
        case LevelState::Lock:
            look(ico_WatchAds, spriteLock);
            break;
        case LevelState::Processing:
        // Both states can be played, so they share one look.
        case LevelState::UnlockByAds:
            look(ico_Playing, spritePlaying);
            break;
        case LevelState::Pass:
            look(ico_Done, spritePass);
            break;
        default:
            break;  // not read, or a value the game does not know: no icon
    }
}

void CellUI::OnClick() {
    UIController* ui = UIController::Instance.Get();
    GameController* gc = GameController::Instance.Get();
    // A tap while a navigation fade runs would start a second navigation.
    if (!ui || !gc || ui->IsFadingScreen()) return;
    LevelData* record = Record(ID);
    if (!record) return;
    const LevelState state = record->State();
    engine::Log::Info("Level_" + std::to_string(ID) + ".state = " + StateName(state));
    // The callback below keeps this copy and not the cell, which may show another level or be gone
    // once the advertisement ends.
    const int id = ID;
    if (state == LevelState::Pass || state == LevelState::Processing || state == LevelState::UnlockByAds) {
        StartLevel(id);
    } else if (state == LevelState::Lock) {
        if (Bridge* bridge = Bridge::Instance()) {
            bridge->ShowRewardedAd([id] {
                // The record is looked up again by id, and the unlock is written before the level
                // starts.
                if (LevelData* r = Record(id)) r->SetState(LevelState::UnlockByAds);
                if (UIController::Instance) StartLevel(id);
            });
        }
    }
    // Reached for every state. For a playable level the fade has only begun, so LoadLevel has not
    // run yet.
    gc->CheckShowUnlockPopup(id);
}

void CellUI::Describe(engine::TypeBuilder<CellUI>& t) {
    t.Field("ID", &CellUI::ID);
    t.Field("container", &CellUI::container);
    t.Field("textLevelID", &CellUI::textLevelID);
    t.Field("bgImage", &CellUI::bgImage);
    t.Field("spritePass", &CellUI::spritePass);
    t.Field("spritePlaying", &CellUI::spritePlaying);
    t.Field("spriteLock", &CellUI::spriteLock);
    t.Field("ico_Done", &CellUI::ico_Done);
    t.Field("ico_Playing", &CellUI::ico_Playing);
    t.Field("ico_WatchAds", &CellUI::ico_WatchAds);
    t.Field("button", &CellUI::button);
    t.Method("OnClick", &CellUI::OnClick);
}

}  // namespace game
