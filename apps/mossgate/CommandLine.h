#pragma once

#include "platform/base/Log.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mossgate {

// What the game was started with. Options are "--name VALUE" or "--name=VALUE"; a flag takes
// no value or a yes/no word. "--<setting> VALUE" sets one of the game's known settings for the
// run ("--cpu-mhz 1499" -> "cpu_mhz" = "1499"); any other name is an error, so a mistyped
// option never passes silently.
struct CommandLine {
    bool help = false;
    bool headless = false;
    // The bot plays `autoplayLevels` levels and the run ends.
    bool autoplay = false;
    int32_t autoplayLevels = 1;
    // A count RunFrames can take: 0 to INT32_MAX.
    std::optional<int32_t> frames;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> scenario;
    std::optional<std::string> screenshot;
    std::optional<std::string> screenshotDir;
    // A scene to open after start-up instead of the first module: a module scene ("Menu",
    // "Game") or a scene registered for tests.
    std::optional<std::string> openScene;
    // A kill point's name: the process SIGKILLs itself when the code first passes it.
    std::optional<std::string> killAt;
    Platform::LogLevel logLevel = Platform::LogLevel::Info;
    // Setting key (underscore form) -> value.
    std::map<std::string, std::string> overrides;

    // `settingKeys` are the settings the command line may set, in their underscore form. Returns
    // std::nullopt and fills `error` (one line naming the option) when the arguments can't be
    // understood; "-h"/"--help" anywhere gives a line with `help` set.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, const std::vector<std::string>& settingKeys,
                                            std::string& error);
    static std::string Usage(const std::vector<std::string>& settingKeys);
    // An argument as a refusal quotes it: on one line, its control characters escaped as in JSON
    // ("a\nb" for a line break), so what the user typed can't forge or split the message.
    static std::string Escaped(std::string_view text);
    // The same between single quotes: 'a\nb'.
    static std::string Quoted(std::string_view text) { return "'" + Escaped(text) + "'"; }
};

} // namespace Mossgate
