#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Mossgate::Tools {

// savedata decrypt <section-file> [--out <json-file>] [--key <key>] [--data-dir <dir>]
//   Prints the section's JSON indented (a plain JSON file is shown as it is).
// savedata encrypt <json-file> <section-file> [--key <key>] [--data-dir <dir>]
//   Writes the JSON as the game writes it: one Base64 line of IV and cipher text.
//
// The key is --key, else "save_key" in the data folder's settings.json (--data-dir, else the
// folder above "datas" when the file is in one, else the default data folder), else the key
// the game ships with. Returns 0 on success, 1 on failure, 2 on bad arguments.
int SaveDataMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string SaveDataUsage();

} // namespace Mossgate::Tools
