#pragma once

#include <filesystem>
#include <ostream>

namespace Mossgate::Tools {

// `gamedata import [--check]`: every tab of <content>/sheets into its <content>/configs file,
// keeping what the file's authors set that no column sets. A failed row prints
// "<tab>:<row>:<column>: <message>" and then no file changes. With `check`, nothing is written
// and a file that an import would change fails the run.
// Returns the exit code: 0 done (or up to date), 1 a row failed or a file is stale.
int ImportSheets(const std::filesystem::path& content, bool check, std::ostream& out, std::ostream& err);

} // namespace Mossgate::Tools
