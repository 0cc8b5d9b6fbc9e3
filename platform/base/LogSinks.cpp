/*
 * Writes log messages as "[Level] text" lines to standard error or to a size-limited file, or
 * keeps them in memory with the level held beside the text. The file sink opens in its constructor
 * and adds up the bytes it writes; a line that would pass the limit makes it close, rename and
 * reopen before that line goes out. If an open fails, the sink stays closed and later lines are
 * dropped quietly. The in-memory sink is the one with a lock, since its readers may run while
 * others log.
 */
#include "platform/base/LogSinks.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    }
    return "Unknown";
}

namespace {

// "[Level] text\n" built once so a line is written with one call.
std::string MakeLine(LogLevel level, std::string_view text) {
    const std::string_view name = LogLevelName(level);
    std::string line;
    // The 4 covers '[', "] " and the newline, so the appends below fit in one allocation.
    line.reserve(name.size() + text.size() + 4);
    line += '[';
    line += name;
    line += "] ";
    line += text;
    line += '\n';
    return line;
}

} // namespace

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    const std::string line = MakeLine(level, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    // Line by line also into a pipe or file, so a long run can be followed as it goes.
    std::fflush(stderr);
}

void ConsoleLogSink::Flush() { std::fflush(stderr); }

FileLogSink::FileLogSink(std::filesystem::path folder, uint64_t maxBytes) : _folder(std::move(folder)), _maxBytes(maxBytes) { Open(); }

FileLogSink::~FileLogSink() {
    if (_file) {
        std::fclose(_file);
    }
}

void FileLogSink::Open() {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::filesystem::path path = Path();
    // Appended in place, so never through a link (or a second name) to a file elsewhere; the run
    // moves such a thing aside before the sink opens.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    struct stat st {};
    // The checks read the opened descriptor, not the path, so they describe the very file that
    // will be written. A link count above 1 means a second name exists for it.
    const bool plain = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
    _file = plain ? ::fdopen(fd, "ab") : nullptr;
    if (!_file) {
        // Without a stream nothing owns the descriptor, so it is closed here; once fdopen
        // succeeds, fclose closes both.
        if (fd >= 0) {
            ::close(fd);
        }
        // The flag is not reset, so a sink reports a failed open once, even if a later rotation
        // fails too.
        if (!_reportedFailure) {
            _reportedFailure = true;
            std::fprintf(stderr, "[Error] Cannot open the log file %s%s\n", path.c_str(),
                         fd >= 0 || errno == ELOOP ? ": it is not a plain file of its own (a link?)" : "");
        }
        return;
    }
    // Text left by an earlier run counts towards the limit, since the file is appended to.
    const auto size = std::filesystem::file_size(path, error);
    _size = error ? 0 : size;
}

void FileLogSink::Rotate() {
    if (_file) {
        std::fclose(_file);
        _file = nullptr;
    }
    std::error_code error;
    std::filesystem::rename(Path(), PreviousPath(), error); // replaces the older file
    // If the rename fails, the full file is deleted instead; otherwise Open would append to it and
    // the next line would rotate again.
    if (error) {
        std::filesystem::remove(Path(), error);
    }
    Open();
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    const std::string line = MakeLine(level, text);
    // With a limit of 100 and 90 bytes written, a 10-byte line still fits and an 11-byte line
    // rotates first. The test for _size > 0 lets a line longer than the limit go whole into an
    // empty file instead of rotating that file away.
    if (_file && _size > 0 && _size + line.size() > _maxBytes) {
        Rotate();
    }
    if (!_file) {
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), _file) == line.size()) {
        _size += line.size();
    }
    std::fflush(_file);
}

void FileLogSink::Flush() {
    if (_file) {
        std::fflush(_file);
    }
}

void RecordingLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _entries.push_back(Entry{level, std::string(text)});
}

std::vector<RecordingLogSink::Entry> RecordingLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads add
    // entries.
    return _entries;
}

std::vector<std::string> RecordingLogSink::Texts() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> texts;
    texts.reserve(_entries.size());
    for (const auto& entry : _entries) {
        texts.push_back(entry.text);
    }
    return texts;
}

bool RecordingLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    for (const auto& entry : _entries) {
        if (entry.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool RecordingLogSink::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    for (const auto& entry : _entries) {
        if (entry.level == level && entry.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

size_t RecordingLogSink::Count() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

void RecordingLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Platform
