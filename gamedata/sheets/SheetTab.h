#pragma once

#include "gamedata/sheets/ISheetRowConverter.h"
#include "platform/io/Csv.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// One tab read by platform/io's CSV reader: the column headed "key" is each row's key, the
// others its cells in order.
struct SheetTab {
    // Prepare, then every data row in order. Each failed row gives one line
    // "<tab>:<row>:<column>: <message>" (row 1 is the header) and adds nothing; the others go on.
    static std::vector<std::string> Import(ISheetRowConverter& converter, const Platform::CsvTable& table, std::string_view tabName);
};

} // namespace Veltrane::App
