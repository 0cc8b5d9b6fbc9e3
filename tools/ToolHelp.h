#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace Mossgate::Tools {

// Every tool answers `--help` and `-h`, wherever they stand, with its usage on standard output
// and exit code 0.
inline bool AsksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

} // namespace Mossgate::Tools
