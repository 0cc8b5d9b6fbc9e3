#pragma once

#include <string>
#include <vector>

namespace Veltrane::App {

// One cell of a tab row: its column's header and the text as typed (not trimmed).
struct SheetCell {
    std::string ColumnName;
    std::string Value;
};

// One data row of a tab: the "key" column apart, the other cells in column order.
struct SheetRow {
    std::string Key;
    std::vector<SheetCell> Cells;
};

} // namespace Veltrane::App
