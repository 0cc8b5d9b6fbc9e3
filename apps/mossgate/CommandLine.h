#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Mossgate {

// What the game was started with. Every "--name value" pair is also kept as a setting override
// ("--cpu-mhz 1499" -> "cpu_mhz" = "1499"), so later code reads them through the settings.
struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> scenario;
    std::optional<std::string> screenshot;
    std::map<std::string, std::string> overrides;

    // Returns std::nullopt and fills `error` when the arguments can't be understood.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

} // namespace Mossgate
