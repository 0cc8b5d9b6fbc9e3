#pragma once

#include "platform/base/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class FileSystemCalls;

// File-system helpers. Paths are std::filesystem paths; texts are UTF-8 without a byte-order
// mark. Listing orders are deterministic: names sorted by their bytes. Operations that can
// fail for an outside reason throw IoException (message: what, path, reason); the Try forms
// return nullopt/false instead.
class Files {
public:
    using Path = std::filesystem::path;

    static bool FileExists(const Path& path);
    static bool FolderExists(const Path& path);
    // Creates the folder and any missing parents; an existing folder is fine.
    static void CreateFolders(const Path& path);

    // Regular files directly in `folder` whose name matches `pattern` ("*" any run, "?" one
    // character, everything else literal), sorted by name. A missing folder gives an empty list.
    static std::vector<Path> ListFiles(const Path& folder, std::string_view pattern = "*");
    // Every folder below `folder` at any depth, parents before their children, siblings sorted.
    static std::vector<Path> ListSubfoldersRecursive(const Path& folder);
    // The first file called exactly `fileName` in `folder` or below: the folder's own file first,
    // then its subfolders in ListSubfoldersRecursive order.
    static std::optional<Path> FindFile(const Path& folder, std::string_view fileName);

    // Whole file as text; a leading UTF-8 byte-order mark is dropped.
    static std::string ReadText(const Path& path);
    static std::optional<std::string> TryReadText(const Path& path);
    static std::vector<uint8_t> ReadBytes(const Path& path);
    static std::optional<std::vector<uint8_t>> TryReadBytes(const Path& path);
    // A file someone named (a command-line argument, a script): a regular file only, at most
    // `maxBytes`, read as text (a leading BOM dropped). A device, pipe or folder could block or
    // never end, so it is refused at once; IoException says which ("not a regular file", "over N
    // bytes", or the system's reason).
    static std::string ReadRegularText(const Path& path, size_t maxBytes);
    // Plain overwrite (no BOM). Saved data uses ReplaceAtomically instead.
    static void WriteText(const Path& path, std::string_view text);

    // True when a file was deleted; false when there was none. Other failures throw.
    static bool DeleteFile(const Path& path);
    // True when the empty folder was deleted; false when it is missing or not empty.
    static bool DeleteEmptyFolder(const Path& path);
    // Deletes every empty folder below `folder`, deepest first, so folders holding only empty
    // folders go too; `folder` itself only when `includeRoot`. Returns how many were deleted.
    static size_t RemoveEmptyFolders(const Path& folder, bool includeRoot = false);

    // Writes `text` to a temporary file in the target's folder, flushes and fsyncs it, then
    // renames it over `target` (and fsyncs the folder). On any failure the temporary file is
    // removed, the old target stays whole, and IoException is thrown.
    static void ReplaceAtomically(const Path& target, std::string_view text);

    // Renames a damaged file (or whatever entry stands at the path: a link, a folder) to "<name>.bad-<UTC stamp>-<suffix>" (stamp
    // "yyyyMMddTHHmmssZ", a random suffix of 6 letters and digits, never over an existing file) and returns the new path; nullopt when
    // there was nothing or the rename failed (the failure is logged). Without a time it stamps the real UTC time, not a run's virtual
    // clock.
    static std::optional<Path> MoveAside(const Path& path);
    static std::optional<Path> MoveAside(const Path& path, DateTime utcNow);
    // Deletes the oldest moved-aside copies of `path` (by their stamp) beyond the newest `keep`
    // and returns what it deleted; a copy that can't be deleted is logged and skipped.
    static std::vector<Path> PruneAsideCopies(const Path& path, size_t keep);
    static std::string AsideStamp(DateTime utcNow);

    // A file the game owns and writes in place (a lock, a log, an appended record), opened
    // without following a link: whatever stands at `path` that is not a plain file of its own (a
    // symbolic link, a file with a second name, a folder, a device) is moved aside with a warning
    // naming it, and a new file takes its place. A parent folder that is a link is refused.
    // Returns the descriptor (close-on-exec), opened with `flags` | O_CREAT | O_NOFOLLOW;
    // IoException when it can't be had.
    static int OpenOwned(const Path& path, int flags);
    // The same check without opening; true when something was moved aside.
    static bool ClaimOwned(const Path& path);

    // "*"/"?" match over the whole name.
    static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

// One atomic replacement in progress: Write() any number of times, then Commit(). Its system
// calls go through FileSystemCalls::Current() as it was when the writer was made. Destroying
// it without a Commit (an exception in the writer, an early return) removes the temporary file
// and leaves the target as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    // fsync, close, rename over the target, fsync the folder. Throws IoException on failure
    // (the temporary file is then removed).
    void Commit();

    const std::filesystem::path& TempPath() const { return _tempPath; }

private:
    void Abandon() noexcept;

    FileSystemCalls& _calls;
    std::filesystem::path _target;
    std::filesystem::path _tempPath;
    int _fd = -1;
    bool _committed = false;
};

} // namespace Platform
