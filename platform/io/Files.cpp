/*
 * Reads, lists, writes and deletes files, turning system errors into IoException or an empty
 * result. Reads share one loop over a descriptor, and writes share another that goes through
 * FileSystemCalls. Saved data takes the AtomicFileWriter path: a temporary file beside the target,
 * a flush, a rename, then a flush of the folder. Files written in place go through OpenOwned
 * instead, which uses ClaimOwned and MoveAside to clear the name first.
 */
#include "platform/io/Files.h"

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/io/FileSystemCalls.h"
#include "platform/io/IoException.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Platform {

namespace {

// The error number is passed in because cleanup between the failure and the throw, such as close
// or unlink, can overwrite errno.
[[noreturn]] void ThrowIo(std::string_view what, const fs::path& path, int error) {
    throw IoException(std::string(what) + " '" + path.string() + "': " + std::strerror(error));
}

[[noreturn]] void ThrowIo(std::string_view what, const fs::path& path, const std::error_code& ec) {
    throw IoException(std::string(what) + " '" + path.string() + "': " + ec.message());
}

// A second hard link means that writing in place would also change the file under its other name.
// An open file whose name was removed has a link count of 0 and fails the test as well.
bool IsOwnPlainFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

std::string WhatStands(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) {
        return "a link";
    }
    if (S_ISDIR(st.st_mode)) {
        return "a folder";
    }
    if (S_ISREG(st.st_mode)) {
        return "a file with " + std::to_string(st.st_nlink) + " names";
    }
    return "not a plain file";
}

// Compares raw bytes, not numbers or letters of a language: "10" sorts before "2" and "B" before
// "a".
bool SortByName(const fs::path& a, const fs::path& b) { return a.filename().native() < b.filename().native(); }

// Direct subfolders (not following folder links, so a link loop can't recurse forever), sorted.
std::vector<fs::path> DirectSubfolders(const fs::path& folder) {
    std::vector<fs::path> result;
    std::error_code ec;
    // The error code form does not throw: a missing or unreadable folder gives an empty list, and
    // an error midway ends the listing with what was found so far.
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code statEc;
        // is_directory follows links, so the separate is_symlink test is what keeps linked folders
        // out.
        if (it->is_directory(statEc) && !it->is_symlink(statEc)) {
            result.push_back(it->path());
        }
    }
    std::sort(result.begin(), result.end(), SortByName);
    return result;
}

// Adds each folder before its own children. `folder` may refer to an element of `out`, which moves
// when `out` grows, so it must not be read after the first push_back; DirectSubfolders copies the
// names out before that.
void CollectSubfolders(const fs::path& folder, std::vector<fs::path>& out, int depth) {
    if (depth > 256) {
        return;
    }
    for (auto& sub : DirectSubfolders(folder)) {
        out.push_back(sub);
        CollectSubfolders(out.back(), out, depth + 1);
    }
}

// Reads to the end; more than `maxBytes` fails with EFBIG (a file may grow while it is read).
template <class Buffer>
bool ReadAll(int fd, Buffer& out, size_t maxBytes, int& error) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so the read is simply
            // repeated.
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        if (n == 0) {
            return true;
        }
        // Checked before appending, so `out` never grows past the limit. With a limit of 100 and
        // 60 bytes held, a chunk of 50 fails, while one of 40 still fits.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            error = EFBIG;
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
}

template <class Buffer>
bool ReadWhole(const fs::path& path, Buffer& out, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat st {};
    // Opening a folder read-only succeeds on Linux, so it is turned away here with a clear error.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = EISDIR;
        return false;
    }
    // The size only saves reallocations; ReadAll goes on to the real end, which also serves files
    // that report size 0, such as those in /proc.
    if (st.st_size > 0) {
        out.reserve(static_cast<size_t>(st.st_size));
    }
    const bool ok = ReadAll(fd, out, SIZE_MAX, error);
    ::close(fd);
    return ok;
}

void StripBom(std::string& text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF) {
        text.erase(0, 3);
    }
}

// One write may take fewer bytes than asked: if 4 of 10 are accepted, the loop goes on with the
// remaining 6. On failure, part of the bytes may already be in the file.
bool WriteAll(FileSystemCalls& calls, int fd, std::string_view bytes, int& error) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = calls.Write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(FileSystemCalls& calls, const fs::path& folder) {
    if (!calls.Flushes()) {
        return;
    }
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        calls.Sync(fd); // best effort: the rename itself already happened
        calls.Close(fd);
    }
}

} // namespace

bool Files::FileExists(const Path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::FolderExists(const Path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void Files::CreateFolders(const Path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // An error is ignored when the folder is there after all, for example because another process
    // made it at the same moment.
    if (ec && !FolderExists(path)) {
        ThrowIo("Cannot create folder", path, ec);
    }
}

bool Files::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative glob with single-star backtracking.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remember the star and where its run starts, and first let it match nothing.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Let the last star take one more character and retry what follows it. For "aab"
            // against "*ab", the star first takes nothing and 'b' fails against the second 'a'; it
            // then takes one 'a' and "ab" matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the pattern may only be stars, which match an empty
    // run.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

std::vector<Files::Path> Files::ListFiles(const Path& folder, std::string_view pattern) {
    std::vector<Path> result;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code statEc;
        if (it->is_regular_file(statEc) && MatchesPattern(it->path().filename().native(), pattern)) {
            result.push_back(it->path());
        }
    }
    std::sort(result.begin(), result.end(), SortByName);
    return result;
}

std::vector<Files::Path> Files::ListSubfoldersRecursive(const Path& folder) {
    std::vector<Path> result;
    CollectSubfolders(folder, result, 0);
    return result;
}

std::optional<Files::Path> Files::FindFile(const Path& folder, std::string_view fileName) {
    // A slash or ".." would lead the search out of the folder, so only a plain name is looked up.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    if (Path direct = folder / fileName; FileExists(direct)) {
        return direct;
    }
    for (const auto& sub : ListSubfoldersRecursive(folder)) {
        if (Path candidate = sub / fileName; FileExists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string Files::ReadText(const Path& path) {
    std::string text;
    int error = 0;
    if (!ReadWhole(path, text, error)) {
        ThrowIo("Cannot read", path, error);
    }
    StripBom(text);
    return text;
}

std::optional<std::string> Files::TryReadText(const Path& path) {
    std::string text;
    int error = 0;
    if (!ReadWhole(path, text, error)) {
        return std::nullopt;
    }
    StripBom(text);
    return text;
}

std::string Files::ReadRegularText(const Path& path, size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        ThrowIo("Cannot read", path, errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Checks the open descriptor, not the path, so the file tested is the very one that is read,
    // even if the name changes hands meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ThrowIo("Cannot read", path, errno);
    }
    if (!S_ISREG(st.st_mode)) {
        throw IoException("Cannot read '" + path.string() + "': " + (S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file"));
    }
    auto tooLarge = [&] { return IoException("Cannot read '" + path.string() + "': it is over " + std::to_string(maxBytes) + " bytes"); };
    // Refuses a large file before memory is reserved for it; ReadAll applies the same limit again
    // while reading.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        throw tooLarge();
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    int error = 0;
    if (!ReadAll(fd, text, maxBytes, error)) {
        if (error == EFBIG) {
            throw tooLarge();
        }
        ThrowIo("Cannot read", path, error);
    }
    StripBom(text);
    return text;
}

std::vector<uint8_t> Files::ReadBytes(const Path& path) {
    std::vector<uint8_t> bytes;
    int error = 0;
    if (!ReadWhole(path, bytes, error)) {
        ThrowIo("Cannot read", path, error);
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> Files::TryReadBytes(const Path& path) {
    std::vector<uint8_t> bytes;
    int error = 0;
    if (!ReadWhole(path, bytes, error)) {
        return std::nullopt;
    }
    return bytes;
}

void Files::WriteText(const Path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ThrowIo("Cannot write", path, errno);
    }
    FileSystemCalls& calls = FileSystemCalls::Current();
    int error = 0;
    const bool ok = WriteAll(calls, fd, text, error);
    // Some file systems report a failed write only at close, so its result counts. When a write
    // has already failed, that first error is the one thrown below.
    if (calls.Close(fd) != 0 && ok) {
        ThrowIo("Cannot write", path, errno);
    }
    if (!ok) {
        ThrowIo("Cannot write", path, error);
    }
}

bool Files::DeleteFile(const Path& path) {
    if (::unlink(path.c_str()) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    ThrowIo("Cannot delete", path, errno);
}

bool Files::DeleteEmptyFolder(const Path& path) {
    if (::rmdir(path.c_str()) == 0) {
        return true;
    }
    // The system may report a folder that is not empty with either ENOTEMPTY or EEXIST.
    if (errno == ENOENT || errno == ENOTEMPTY || errno == EEXIST) {
        return false;
    }
    ThrowIo("Cannot delete folder", path, errno);
}

size_t Files::RemoveEmptyFolders(const Path& folder, bool includeRoot) {
    size_t removed = 0;
    // Children go first, so a parent that held only empty folders is itself empty by the time it
    // is tried. With a/b/c holding no files, a call on a without includeRoot deletes c, then b,
    // and returns 2.
    for (const auto& sub : DirectSubfolders(folder)) {
        removed += RemoveEmptyFolders(sub, true);
    }
    if (includeRoot && DeleteEmptyFolder(folder)) {
        ++removed;
    }
    return removed;
}

void Files::ReplaceAtomically(const Path& target, std::string_view text) {
    AtomicFileWriter writer(target);
    writer.Write(text);
    writer.Commit();
}

bool Files::ClaimOwned(const Path& path) {
    const Path parent = path.parent_path();
    struct stat st {};
    // O_NOFOLLOW guards only the last part of a path, so a linked parent has to be checked
    // separately. Only the direct parent is looked at.
    if (!parent.empty() && ::lstat(parent.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        throw IoException("Refused to write '" + path.string() + "': its folder '" + parent.string() + "' is a link");
    }
    // Nothing at the path is fine, since the caller may create it. Any other lstat failure also
    // returns false and is left for a later open to report.
    if (::lstat(path.c_str(), &st) != 0 || IsOwnPlainFile(st)) {
        return false;
    }
    const std::string what = WhatStands(st);
    const auto aside = MoveAside(path);
    if (!aside) {
        throw IoException("Refused to write '" + path.string() + "': it is " + what + " and could not be moved aside");
    }
    Log::Warning("Refused to write through '" + path.string() + "' (" + what + "); it was moved aside as " + aside->filename().string());
    return true;
}

int Files::OpenOwned(const Path& path, int flags) {
    // The entry can change between the check and the open. The second round lets ClaimOwned move
    // such a newcomer aside; after that the call gives up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ClaimOwned(path);
        const int fd = ::open(path.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0) {
            if (errno != ELOOP) {
                ThrowIo("Cannot open", path, errno);
            }
            continue; // a link put there since the check
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && IsOwnPlainFile(st)) {
            return fd;
        }
        ::close(fd);
    }
    throw IoException("Refused to write '" + path.string() + "': it is not a plain file of its own");
}

std::string Files::AsideStamp(DateTime utcNow) {
    int32_t year = 0, month = 0, day = 0;
    utcNow.GetDate(year, month, day);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d%02dZ", year, month, day, utcNow.Hour(), utcNow.Minute(), utcNow.Second());
    return buffer;
}

std::optional<Files::Path> Files::MoveAside(const Path& path) { return MoveAside(path, SystemClock().UtcNow()); }

std::optional<Files::Path> Files::MoveAside(const Path& path, DateTime utcNow) {
    // Whatever stands there, a link or a folder included: the rename moves the entry itself.
    std::error_code ec;
    // symlink_status looks at the entry itself, so a dangling link counts as present.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        return std::nullopt;
    }
    // Not the run's random service: moving a file aside must not change what a seeded run draws.
    thread_local std::mt19937_64 suffixes{std::random_device{}()};
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::string base = path.filename().string() + ".bad-" + AsideStamp(utcNow) + "-";
    FileSystemCalls& calls = FileSystemCalls::Current();
    int error = EEXIST;
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        std::string suffix(6, 'a');
        for (char& c : suffix) {
            // The array's size includes its closing zero; subtracting 1 leaves the 36 usable
            // characters.
            c = Letters[suffixes() % (sizeof Letters - 1)];
        }
        Path aside = path.parent_path() / (base + suffix);
        // Only a name already taken is worth another suffix, up to 16 tries. Any other error ends
        // the loop and is logged.
        if (calls.RenameNoReplace(path.c_str(), aside.c_str()) == 0) {
            return aside;
        }
        error = errno;
    }
    Log::Error("Cannot move '" + path.string() + "' aside: " + std::strerror(error));
    return std::nullopt;
}

std::vector<Files::Path> Files::PruneAsideCopies(const Path& path, size_t keep) {
    const std::string prefix = path.filename().string() + ".bad-";
    // Oldest first: by the stamp in the name, then by when the file was renamed there.
    std::vector<std::tuple<std::string, int64_t, Path>> copies;
    for (const auto& file : ListFiles(path.parent_path())) {
        const std::string name = file.filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        struct stat st {};
        const int64_t changed =
            ::stat(file.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec : 0;
        // The 16 characters are the whole stamp, as in 20240131T120000Z. Tuples compare left to
        // right, so the change time decides only between equal stamps, and the path between equal
        // times.
        copies.emplace_back(name.substr(prefix.size(), 16), changed, file);
    }
    std::vector<Path> removed;
    if (copies.size() <= keep) {
        return removed;
    }
    std::sort(copies.begin(), copies.end());
    // With 5 copies and keep 2, the indices 0, 1 and 2 are deleted and the newest two stay.
    for (size_t i = 0; i + keep < copies.size(); ++i) {
        const Path& file = std::get<2>(copies[i]);
        try {
            if (DeleteFile(file)) {
                removed.push_back(file);
            }
        } catch (const IoException& e) {
            Log::Error(e.what());
        }
    }
    return removed;
}

// ---------- AtomicFileWriter ----------

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : _calls(FileSystemCalls::Current()), _target(std::move(target)) {
    const fs::path folder = _target.parent_path();
    // The temporary file sits in the target's own folder because rename can't cross file systems.
    std::string pattern = (folder / (_target.filename().string() + ".tmp-XXXXXX")).string();
    // Fills in the X's within the string itself and creates the file under that new name, so two
    // writers never share one.
    _fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (_fd < 0) {
        ThrowIo("Cannot create a temporary file for", _target, errno);
    }
    _tempPath = pattern;
    // Keep the old file's permissions; a new file gets the usual 0644.
    struct stat st {};
    // mkostemp creates the file with mode 0600, so the mode must be set explicitly. The mask keeps
    // the permission bits and drops the file type.
    const mode_t mode = ::stat(_target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(_fd, mode);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!_committed) {
        Abandon();
    }
}

// Clears each member once it is dealt with, so a second call does nothing; the destructor relies
// on this after a failed Write or Commit.
void AtomicFileWriter::Abandon() noexcept {
    if (_fd >= 0) {
        _calls.Close(_fd);
        _fd = -1;
    }
    if (!_tempPath.empty()) {
        ::unlink(_tempPath.c_str());
        _tempPath.clear();
    }
}

void AtomicFileWriter::Write(std::string_view bytes) {
    // The descriptor is gone after a Commit or a failed Write, so a failed writer can't be
    // resumed; start a new one.
    if (_fd < 0) {
        throw IoException("Write after the atomic replacement of '" + _target.string() + "' ended.");
    }
    int error = 0;
    if (!WriteAll(_calls, _fd, bytes, error)) {
        Abandon();
        ThrowIo("Cannot write", _target, error);
    }
}

void AtomicFileWriter::Commit() {
    if (_fd < 0) {
        throw IoException("Commit after the atomic replacement of '" + _target.string() + "' ended.");
    }
    // The flush must come before the rename. Otherwise a crash could leave the target's name on a
    // file whose contents never reached the disk.
    if (_calls.Sync(_fd) != 0) {
        const int error = errno;
        Abandon();
        ThrowIo("Cannot flush", _target, error);
    }
    const int fd = _fd;
    // Forgotten before the close, because Linux releases the descriptor even when close reports an
    // error. Closing it again in Abandon could hit a file opened since by another thread.
    _fd = -1;
    if (_calls.Close(fd) != 0) {
        const int error = errno;
        Abandon();
        ThrowIo("Cannot close", _target, error);
    }
    if (_calls.Rename(_tempPath.c_str(), _target.c_str()) != 0) {
        const int error = errno;
        Abandon();
        ThrowIo("Cannot replace", _target, error);
    }
    // From here the new file is in place and the old temporary name no longer exists, so the
    // destructor must not clean up.
    _committed = true;
    _tempPath.clear();
    // Makes the rename itself last through a crash. A failure here is not reported, since the
    // target already holds the new text.
    SyncFolder(_calls, _target.parent_path());
}

} // namespace Platform
