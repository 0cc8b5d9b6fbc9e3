#pragma once

#include "gamedata/sheets/SheetCells.h"

#include <optional>
#include <string>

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

} // namespace GameDataTest
