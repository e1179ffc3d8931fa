/*
 * Turns a row's index into the level numbers of its cells.
 */
#include "game/UIController/SelectLevelController/RowCellView.hpp"

#include <utility>

#include "engine/Registry.hpp"

namespace game {

void RowCellView::SetData(std::shared_ptr<const DataList> data, int startingIndex) {
    CellView::SetData(std::move(data), startingIndex);
    const int perRow = static_cast<int>(listCell.size());
    // With three cells, index 0 gives levels 1 to 3 and index 2 gives 7 to 9. An empty slot is
    // skipped without shifting its neighbours.
    for (int i = 0; i < perRow; ++i)
        if (CellUI* cell = listCell[static_cast<size_t>(i)].Get())
            cell->SetData(perRow * startingIndex + i + 1);
}

void RowCellView::Describe(engine::TypeBuilder<RowCellView>& t) {
    t.Field("listCell", &RowCellView::listCell);
}

}  // namespace game
