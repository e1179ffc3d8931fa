/*
 * Keeps the shared list and the item's index for the derived views.
 */
#include "game/UIController/SelectLevelController/CellView.hpp"

#include <utility>

namespace game {

void CellView::SetData(std::shared_ptr<const DataList> data, int startingIndex) {
    _data = std::move(data);
    _startingIndex = startingIndex;
}

}  // namespace game
