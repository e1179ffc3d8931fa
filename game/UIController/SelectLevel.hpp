#pragma once
// The level grid: the 80 levels as numbered cells, three to a row, in a recycling scroll list
// with the cross-promotion panel as its last item. It is the list's delegate. Its own opening
// (not the screen base's) shows it without making it the current screen and without an
// interstitial, and jumps to the row of the level being played.
#include <memory>

#include "engine/Ref.hpp"
#include "engine/Scroller.hpp"
#include "game/UIController/BaseUI.hpp"
#include "game/UIController/SelectLevelController/CrossAdsCellView.hpp"
#include "game/UIController/SelectLevelController/Data.hpp"
#include "game/UIController/SelectLevelController/RowCellView.hpp"

namespace game {

class SelectLevel final : public BaseUI, public engine::ScrollerDelegate {
public:
    engine::Ref<engine::Scroller> scroller;
    engine::Ref<RowCellView> cellViewPrefab;
    engine::Ref<CrossAdsCellView> footerViewPrefab;
    // Built once, before the grid's first frame (or its first opening); never changes.
    std::shared_ptr<DataList> data;
    int numberOfCellsPerRow = 3;
    // True between OnOpen and OnClose.
    bool showing = false;

    static constexpr float rowHeight = 275.0f;

    void Start() override;

    using BaseUI::OnOpen;
    // Every caller passes false, false.
    void OnOpen(bool scrollToFirst, bool firstOpen);
    void OnClose() override;
    void OnClickBack();
    void OnBeginDrag();

    int GetNumberOfCells(engine::Scroller& list) override;
    float GetCellViewSize(engine::Scroller& list, int dataIndex) override;
    engine::CellView* GetCellView(engine::Scroller& list, int dataIndex, int cellIndex) override;

    // The 0-based row of level `level`.
    int RowOf(int level) const { return (level - 1) / numberOfCellsPerRow; }

    static void Describe(engine::TypeBuilder<SelectLevel>& t);

private:
    // The data list and the delegate, once.
    void EnsureList();
    void LoadData();
    void JumpToRow(int row, bool scrollToFirst);
};

}  // namespace game
