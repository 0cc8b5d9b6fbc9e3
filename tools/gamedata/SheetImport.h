#pragma once

#include "gamedata/sheets/LevelsConfig.h"

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <vector>

namespace Mossgate::Tools {

// The levels tab of a pack, with the authoring column "finish_wave": a row whose cell is "true"
// holds its units back for the stage's finish wave (the level files' "IsFinishWave"); blank or
// "false" leaves them in their wave.
class PackLevelsTab final : public Veltrane::App::LevelsConfig {
public:
    void DeserializeFromTableRow(const Veltrane::App::SheetRow& row) override;

private:
    // The unit count of every level, in order.
    std::vector<size_t> Shape() const;
};

// `gamedata import [--check]`: every tab of <content>/sheets into its <content>/configs file,
// keeping what the file's authors set that no column sets. A failed row prints
// "<tab>:<row>:<column>: <message>" and then no file changes. With `check`, nothing is written
// and a file that an import would change fails the run.
// Returns the exit code: 0 done (or up to date), 1 a row failed or a file is stale.
int ImportSheets(const std::filesystem::path& content, bool check, std::ostream& out, std::ostream& err);

} // namespace Mossgate::Tools
