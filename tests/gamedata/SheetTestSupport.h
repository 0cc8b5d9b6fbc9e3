#pragma once

#include "gamedata/sheets/SheetCells.h"

#include <optional>
#include <string>
#include <vector>

namespace GameDataTest {

// "<column>: <message>" of the row that `convert` fails, or nullopt when it succeeds.
template <class F>
std::optional<std::string> SheetFailure(F&& convert) {
    try {
        convert();
    } catch (const Veltrane::App::SheetCellException& e) {
        return e.Column() + ": " + e.what();
    }
    return std::nullopt;
}

// `base` with each of `cells` replacing the cell of its column, or appended when none has it.
inline std::vector<Veltrane::App::SheetCell> Overlaid(std::vector<Veltrane::App::SheetCell> base,
                                                      const std::vector<Veltrane::App::SheetCell>& cells) {
    for (const auto& cell : cells) {
        bool replaced = false;
        for (auto& existing : base) {
            if (existing.ColumnName == cell.ColumnName) {
                existing.Value = cell.Value;
                replaced = true;
            }
        }
        if (!replaced) {
            base.push_back(cell);
        }
    }
    return base;
}

} // namespace GameDataTest
