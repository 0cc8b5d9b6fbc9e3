#pragma once

#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The game-wide log. Static entry points route to the log service installed for the run
// (see LogService); with none installed they write to stderr.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // Whether a line at `level` would be written now (to skip building costly texts).
    static bool IsWritten(LogLevel level);
};

} // namespace Platform
