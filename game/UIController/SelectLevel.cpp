/*
 * Fills the scroll list with level rows and a footer, and moves the player in and out of the grid.
 * Start and OnOpen both go through EnsureList, so whichever comes first builds the data. From then
 * on the list drives the code: it asks for the item count, the height and a view for each index,
 * all answered from the shared data. OnOpen reloads the list and then jumps to a row, and
 * OnClickBack swaps the grid for the main menu behind a screen fade.
 */
#include "game/UIController/SelectLevel.hpp"

#include <algorithm>
#include <string>

#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "game/GameController/GameController.hpp"
#include "game/SoundController/SoundController.hpp"
#include "game/UIController/CoinContainer.hpp"
#include "game/UIController/GamePlay.hpp"
#include "game/UIController/MainMenu.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

void SelectLevel::Start() {
    EnsureList();
}

void SelectLevel::EnsureList() {
    // The data doubles as the "already built" mark. Without a scroll list it stays null, so a
    // later call tries again.
    if (data) return;
    engine::SceneObject* box = container.Get();
    engine::Scroller* list = scroller.Get();
    if (!list) {
        engine::Log::Error("SelectLevel: no scroll list; the grid shows no levels");
        return;
    }
    // The list lays out its views while the container is live, unseen at scale zero.
    const bool wasActive = box && box->activeSelf();
    if (box) {
        box->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        box->SetActive(true);
    }
    // Delegate and data must both be set before the reload: with no data GetNumberOfCells answers
    // 0 and the list would come up empty.
    list->SetDelegate(this);
    LoadData();
    list->ReloadData(0.0f);
    if (box) {
        // Start leaves a hidden grid hidden, while OnOpen activates the container beforehand and
        // so keeps it visible.
        box->SetActive(wasActive);
        box->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void SelectLevel::LoadData() {
    data = std::make_shared<DataList>();
    const int perRow = std::max(1, numberOfCellsPerRow);
    // Rounds up so a part-filled row counts: 80 levels at 3 per row give 82 / 3 = 27 rows. Row
    // numbers start at 1, one above their index in the list, and the footer makes 28 items.
    const int rows = (LocalStorage::TotalLevel + perRow - 1) / perRow;
    for (int row = 1; row <= rows; ++row) data->push_back(std::make_shared<RowData>(row));
    data->push_back(std::make_shared<FooterData>());
}

void SelectLevel::OnOpen(bool scrollToFirst, bool firstOpen) {
    if (engine::SceneObject* box = container.Get()) {
        box->SetActive(true);
        box->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    EnsureList();
    if (SoundController* sound = SoundController::Instance.Get())
        sound->PlayBackgroundSound(sound->listMusicSelectLevel);
    UIController* ui = UIController::Instance.Get();
    if (GamePlay* screen = ui ? ui->gamePlay.Get() : nullptr) screen->OnClose();
    if (CoinContainer* counter = ui ? ui->coinContainer.Get() : nullptr) counter->Hide();
    // Reloads before the jump below, so that the jump has the last word on the scroll position.
    if (engine::Scroller* list = scroller.Get()) list->ReloadData(0.0f);
    int level = 1;
    // The first opening uses the saved last level, later ones the level in the game controller, or
    // 1 without a controller. scrollToFirst overrides both with row 0.
    if (firstOpen) {
        level = LocalStorage::LastLevel();
    } else if (!scrollToFirst) {
        GameController* gc = GameController::Instance.Get();
        level = gc ? gc->currentLevelID : 1;
    }
    JumpToRow(scrollToFirst ? 0 : RowOf(level), scrollToFirst);
    showing = true;
}

void SelectLevel::JumpToRow(int row, bool scrollToFirst) {
    engine::Scroller* list = scroller.Get();
    if (!list) return;
    const int lastRow = RowOf(LocalStorage::TotalLevel);
    // Near the end the last row sits on the viewport's bottom edge instead of its middle.
    if (!scrollToFirst && row > lastRow - 3) {
        list->JumpToDataIndex(lastRow, 1.0f, 1.0f, true, true);
    } else {
        list->JumpToDataIndex(row, 0.5f, 0.5f, true, true);
    }
}

void SelectLevel::OnClose() {
    showing = false;
    BaseUI::OnClose();
}

void SelectLevel::OnClickBack() {
    UIController* ui = UIController::Instance.Get();
    // A tap during a running fade is dropped, so a double tap cannot start a second one.
    if (!ui || ui->IsFadingScreen()) return;
    engine::Ref<SelectLevel> self(this);
    // The grid closes and the menu opens inside the fade's callback; the controller is looked up
    // afresh there.
    ui->StartFadeScreen([self] {
        if (SelectLevel* grid = self.Get()) grid->OnClose();
        UIController* controller = UIController::Instance.Get();
        if (MainMenu* menu = controller ? controller->mainMenu.Get() : nullptr) menu->OnOpen();
        if (SoundController* sound = SoundController::Instance.Get())
            sound->PlayBackgroundSound(sound->listMusicMainMenu);
    });
}

void SelectLevel::OnBeginDrag() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayAudioClip(sound->scrollPage);
}

int SelectLevel::GetNumberOfCells(engine::Scroller& /*list*/) {
    return data ? static_cast<int>(data->size()) : 0;
}

float SelectLevel::GetCellViewSize(engine::Scroller& /*list*/, int /*dataIndex*/) {
    // Every item has the same height, the footer included: 28 items take 7700 units before any
    // spacing.
    return rowHeight;
}

engine::CellView* SelectLevel::GetCellView(engine::Scroller& list, int dataIndex, int cellIndex) {
    if (!data || dataIndex < 0 || dataIndex >= static_cast<int>(data->size())) return nullptr;
    // The item's type decides the view: a row gets a level view, anything else the footer. A
    // prefab of the wrong type gives null.
    if (dynamic_cast<const RowData*>((*data)[static_cast<size_t>(dataIndex)].get())) {
        auto* view = dynamic_cast<RowCellView*>(list.GetCellView(cellViewPrefab.Get()));
        if (!view) return nullptr;
        const int n = numberOfCellsPerRow;
        // Zero-based cell numbers: cellIndex 2 is named "Cell 6 to 8" and stands for levels 7 to
        // 9.
        view->gameObject()->SetName("Cell " + std::to_string(cellIndex * n) + " to " +
                                    std::to_string(cellIndex * n + n - 1));
        view->SetData(data, cellIndex);
        return view;
    }
    auto* footer = dynamic_cast<CrossAdsCellView*>(list.GetCellView(footerViewPrefab.Get()));
    if (footer) footer->gameObject()->SetName("[Cross Ads]");
    return footer;
}

// data is left out because EnsureList builds it at run time.
void SelectLevel::Describe(engine::TypeBuilder<SelectLevel>& t) {
    t.Field("scroller", &SelectLevel::scroller);
    t.Field("cellViewPrefab", &SelectLevel::cellViewPrefab);
    t.Field("footerViewPrefab", &SelectLevel::footerViewPrefab);
    t.Field("numberOfCellsPerRow", &SelectLevel::numberOfCellsPerRow);
    t.Field("showing", &SelectLevel::showing);
    t.Method("OnClickBack", &SelectLevel::OnClickBack);
    t.Method("OnBeginDrag", &SelectLevel::OnBeginDrag);
}

}  // namespace game
