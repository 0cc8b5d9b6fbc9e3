/*
 * Drives a row converter over a parsed CSV table, rebuilding one SheetRow per data row and turning
 * exceptions into error lines. Without a key column it returns before Prepare, so the converter
 * keeps its earlier content.
 */
#include "gamedata/sheets/SheetTab.h"

#include "gamedata/sheets/SheetCells.h"

namespace Veltrane::App {

std::vector<std::string> SheetTab::Import(ISheetRowConverter& converter, const Platform::CsvTable& table, std::string_view tabName) {
    const std::string tab(tabName);
    const auto keyColumn = table.Column(SheetCells::KeyColumn);
    if (!keyColumn) {
        return {tab + ":1:key: the tab has no \"key\" column"};
    }
    std::vector<std::string> errors;
    converter.Prepare();
    SheetRow row;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        // The row object is reused and its cells are appended, so the previous row has to be
        // cleared first.
        row.Key.clear();
        row.Cells.clear();
        for (size_t c = 0; c < table.header.size(); ++c) {
            if (c == *keyColumn) {
                row.Key = table.Cell(r, c);
            } else {
                row.Cells.push_back({table.header[c], table.Cell(r, c)});
            }
        }
        // Data rows count from 0 below the header, so r = 0 is reported as row 2.
        const std::string where = tab + ":" + std::to_string(r + 2) + ":";
        try {
            converter.DeserializeFromTableRow(row);
        } catch (const SheetCellException& e) {
            // This handler must stay ahead of the general one, which would report the column as
            // key.
            errors.push_back(where + e.Column() + ": " + e.what());
        } catch (const std::exception& e) {
            errors.push_back(where + std::string(SheetCells::KeyColumn) + ": " + e.what());
        }
    }
    return errors;
}

} // namespace Veltrane::App
