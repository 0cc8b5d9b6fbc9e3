#pragma once

#include "platform/base/Log.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// "Debug", "Info", "Warning", "Error".
std::string_view LogLevelName(LogLevel level);

// Where log lines go. The log service serialises calls, so a sink needs no locking of its own
// for Write; the text is already redacted and is written verbatim (UTF-8 bytes untouched).
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
    virtual void Flush() {}
};

// "[Level] text" lines on standard error, each flushed as it is written: standard output is
// left to what a run prints as its result (the bot's level lines, a scenario's steps).
class ConsoleLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    void Flush() override;
};

// "[Level] text" lines appended to `log.txt` in a folder (created if missing). When a line
// would take the file past the size limit (1 MiB), the file becomes `log.1.txt` (replacing the
// older one) and a new `log.txt` starts. Each line is flushed, so a crash loses nothing.
class FileLogSink final : public ILogSink {
public:
    static constexpr uint64_t DefaultMaxBytes = 1024 * 1024;
    static constexpr const char* FileName = "log.txt";
    static constexpr const char* PreviousFileName = "log.1.txt";

    explicit FileLogSink(std::filesystem::path folder, uint64_t maxBytes = DefaultMaxBytes);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    void Flush() override;

    bool IsOpen() const { return _file != nullptr; }
    std::filesystem::path Path() const { return _folder / FileName; }
    std::filesystem::path PreviousPath() const { return _folder / PreviousFileName; }

private:
    void Open();
    void Rotate();

    std::filesystem::path _folder;
    uint64_t _maxBytes;
    uint64_t _size = 0;
    std::FILE* _file = nullptr;
    bool _reportedFailure = false;
};

// Keeps every line in memory for tests to inspect. Safe to read while other threads log.
class RecordingLogSink final : public ILogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    void Write(LogLevel level, std::string_view text) override;

    std::vector<Entry> Entries() const;
    std::vector<std::string> Texts() const;
    // Whether some line (at `level`, when given) contains `fragment`.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

} // namespace Platform
