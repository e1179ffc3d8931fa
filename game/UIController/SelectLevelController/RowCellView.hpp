#pragma once
// One row of the level grid: three level cells; row r shows levels 3r + 1 to 3r + 3.
#include <vector>

#include "engine/Ref.hpp"
#include "game/UIController/SelectLevelController/CellUI.hpp"
#include "game/UIController/SelectLevelController/CellView.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RowCellView final : public CellView {
public:
    std::vector<engine::Ref<CellUI>> listCell;

    void SetData(std::shared_ptr<const DataList> data, int startingIndex) override;

    static void Describe(engine::TypeBuilder<RowCellView>& t);
};

}  // namespace game
