#pragma once
// The items of the level grid's list: rows of three levels, then the cross-promotion footer.
#include <memory>
#include <vector>

namespace game {

struct Data {
    virtual ~Data() = default;
};

// One row; `idRow` counts from 1.
struct RowData final : Data {
    explicit RowData(int row) : idRow(row) {}
    int idRow;
};

struct FooterData final : Data {};

using DataList = std::vector<std::shared_ptr<Data>>;

}  // namespace game
