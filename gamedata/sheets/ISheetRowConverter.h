#pragma once

#include "gamedata/sheets/SheetRow.h"

#include <optional>

namespace Veltrane::App {

// A config filled from a tab: Prepare once, then every data row in tab order. Only the
// authoring tool runs it; the game reads the stored records.
class ISheetRowConverter {
public:
    virtual ~ISheetRowConverter() = default;
    // Empties the record lists the tab fills (the lists themselves stay).
    virtual void Prepare() = 0;
    // Tabs are never written back.
    virtual std::optional<SheetRow> SerializeToTableRow() const { return std::nullopt; }
    // Builds the row's records completely before it appends them, so a failed row adds nothing.
    virtual void DeserializeFromTableRow(const SheetRow& row) = 0;
};

} // namespace Veltrane::App
