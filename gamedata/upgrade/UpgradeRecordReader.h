#pragma once

#include "gamedata/sheets/SheetRow.h"
#include "gamedata/upgrade/UpgradeConfig.h"

#include <memory>

namespace Veltrane::App {

// The value columns of the eight active abilities' upgrade records, shared by the talents and
// support tabs; null for any other ability.
struct UpgradeRecordReader {
    static std::shared_ptr<UpgradeConfig> ReadActive(const SheetRow& row, AbilityType abilityType);
};

} // namespace Veltrane::App
