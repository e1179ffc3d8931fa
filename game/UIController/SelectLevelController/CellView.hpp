#pragma once
// The base of the level grid's cell views: the grid's data list (shared with the grid) and the
// index of the item the view shows.
#include <memory>

#include "engine/Scroller.hpp"
#include "game/UIController/SelectLevelController/Data.hpp"

namespace game {

class CellView : public engine::CellView {
public:
    std::shared_ptr<const DataList> _data;
    int _startingIndex = 0;

    virtual void SetData(std::shared_ptr<const DataList> data, int startingIndex);
};

}  // namespace game
