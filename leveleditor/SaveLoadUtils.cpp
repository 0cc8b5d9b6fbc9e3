/*
 * Reads the level files of a pack folder in number order and replaces a whole pack by building the
 * new one in a sibling folder and renaming it into place. Saving goes through three folders under
 * one root: the pack, a staging folder and a parking place for the old pack. Which of them exist
 * after an interruption tells recovery how far the save got, so the order of flush, first rename,
 * second rename and cleanup must stay as it is. Recovery runs at the start of each save, before
 * the staging folder is filled.
 */
#include "leveleditor/SaveLoadUtils.h"

#include "platform/base/Exceptions.h"
#include "platform/base/KillPoint.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/io/FileSystemCalls.h"
#include "platform/io/Files.h"
#include "platform/io/IoException.h"
#include "platform/io/SafeNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace LevelEditor::Scripts::Core::Utils {

namespace fs = std::filesystem;

namespace {

// The caller passes the errno value it saved, so calls made between the failure and the throw
// can't change the reason shown.
[[noreturn]] void ThrowSystem(const std::string& what, const fs::path& path, int error) {
    throw Platform::IoException(what + " " + path.string() + ": " + std::strerror(error));
}

// A new file of the staging folder, written but not flushed: the whole folder is flushed once
// (FlushStaged) and swapped in when every file is there.
void WriteStaged(const fs::path& path, std::string_view text) {
    // Write, close, flush and rename go through this replaceable set of calls, while open is
    // called directly.
    Platform::FileSystemCalls& calls = Platform::FileSystemCalls::Current();
    // O_EXCL makes an existing file an error, so two sources for one name fail the save instead of
    // one overwriting the other. O_NOFOLLOW refuses a symbolic link in the last part of the path.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        ThrowSystem("Can't create", path, errno);
    }
    size_t written = 0;
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped: of 100
    // bytes with 60 taken, the next call offers the last 40. An empty text skips the loop and
    // leaves an empty file.
    while (written < text.size()) {
        const ssize_t n = calls.Write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are
            // offered again.
            if (errno == EINTR) {
                continue;
            }
            // Close may set errno itself, so the reason of the failed write is kept first.
            const int error = errno;
            calls.Close(fd);
            ThrowSystem("Can't write", path, error);
        }
        written += static_cast<size_t>(n);
    }
    // Some filesystems report a failed write only at close, so this result counts as much as that
    // of a write.
    if (calls.Close(fd) != 0) {
        ThrowSystem("Can't close", path, errno);
    }
}

// The staging folder's files (written and copied) and its entries on the disk, in one flush of
// its filesystem: a pack of a thousand levels would otherwise wait for the disk a thousand times.
void FlushStaged(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        ThrowSystem("Can't open", folder, errno);
    }
    Platform::FileSystemCalls& calls = Platform::FileSystemCalls::Current();
    const int synced = calls.SyncFileSystem(fd);
    // Read before Close, which could replace it; it has a meaning only when the flush failed.
    const int error = errno;
    calls.Close(fd);
    if (synced != 0) {
        ThrowSystem("Can't flush", folder, error);
    }
}

// The last piece of the name, split at "_" and ".", that reads as a whole number.
std::optional<int64_t> FileNumber(const std::string& fileName) {
    // Overwritten by each later piece that parses, so the last number wins: "level_12.json" splits
    // into "level", "12" and "json" and gives 12, and "level_3_7.json" gives 7. A name with no
    // such piece gives nullopt.
    std::optional<int64_t> number;
    size_t start = 0;
    while (start <= fileName.size()) {
        size_t end = fileName.find_first_of("_.", start);
        if (end == std::string::npos) {
            end = fileName.size();
        }
        std::string_view piece(fileName.data() + start, end - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        if (auto value = Platform::ParseInt64(piece)) {
            number = value;
        }
        start = end + 1;
    }
    return number;
}

// The length check comes first because the subtraction below would wrap around for a name shorter
// than the five characters of ".json".
bool EndsWithJson(std::string_view name) {
    if (name.size() < 5) {
        return false;
    }
    std::string tail(name.substr(name.size() - 5));
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold in a non-ASCII name.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".json";
}

void Rename(const fs::path& from, const fs::path& to) {
    if (Platform::FileSystemCalls::Current().Rename(from.c_str(), to.c_str()) != 0) {
        throw Platform::IoException("Can't rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno));
    }
}

// Failure is logged, not thrown: this runs inside catch blocks, where a second exception would
// hide the first, and after a finished swap, where it would report a good save as failed.
void RemoveAll(const fs::path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    if (error) {
        Platform::Log::Warning("Can't remove " + folder.string() + ": " + error.message());
    }
}

} // namespace

// Positions count from 0, so the first level is "level_0.json". FileNumber reads the same number
// back, which keeps the list order through a save and a load.
std::string SaveLoadUtils::LevelFileName(size_t position) { return "level_" + std::to_string(position) + ".json"; }

bool SaveLoadUtils::IsLevelFileName(std::string_view fileName) { return fileName.starts_with("level") && EndsWithJson(fileName); }

// The name is later joined to a root folder, so one with a separator or ".." could reach outside
// it. The second argument only names the thing in the message.
void SaveLoadUtils::RequireSafeName(std::string_view name, std::string_view what) {
    if (!Platform::SafeNames::IsSafeName(name)) {
        throw Platform::ArgumentException(std::string(what) + " \"" + std::string(name) +
                                          "\" is not a folder name (empty, \"..\" or with a path separator)");
    }
}

// Lies in the same root as the pack so that a plain rename can swap it in. For "main" it is
// ".main.saving".
fs::path SaveLoadUtils::StagingFolder(const fs::path& root, std::string_view directoryName) {
    return root / ("." + std::string(directoryName) + ".saving");
}

fs::path SaveLoadUtils::ReplacedFolder(const fs::path& root, std::string_view directoryName) {
    return root / ("." + std::string(directoryName) + ".replaced");
}

std::optional<std::vector<std::string>> SaveLoadUtils::GetLevelsTextFromDirectory(const fs::path& folder) {
    if (!Platform::Files::FolderExists(folder)) {
        return std::nullopt;
    }
    std::vector<fs::path> files = Platform::Files::ListFiles(folder);
    // Counts each listed file, not only level files, and refuses before any is read: 10,000 pass,
    // 10,001 throw.
    if (files.size() > MaxFiles) {
        throw Platform::FormatException("The folder " + folder.string() + " holds over " + std::to_string(MaxFiles) + " files");
    }
    std::vector<std::pair<std::optional<int64_t>, fs::path>> ordered;
    for (auto& file : files) {
        const std::string name = file.filename().string();
        if (IsLevelFileName(name)) {
            // The number is taken from the name copied above, so moving the path out of the list
            // is harmless.
            ordered.emplace_back(FileNumber(name), std::move(file));
        }
    }
    // Numbered first, ascending; the rest in listing order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a.first.has_value() != b.first.has_value()) {
            return a.first.has_value();
        }
        // Compares by value, so level_2 comes before level_10. Two unnumbered files, or two with
        // the same number, compare as equal and the stable sort keeps their listing order.
        return a.first && *a.first < *b.first;
    });
    std::vector<std::string> texts;
    texts.reserve(ordered.size());
    for (const auto& [number, file] : ordered) {
        try {
            std::string text = Platform::Files::ReadRegularText(file, Veltrane::App::LevelData::MaxTextBytes);
            (void)Veltrane::App::LevelData::Parse(text);
            texts.push_back(std::move(text));
        } catch (...) {
            // One bad file fails the whole read, so a caller never gets a shortened list. The
            // cause is kept in the text.
            throw Platform::FormatException("The level file " + file.filename().string() +
                                            " can't be read: " + Platform::Describe(std::current_exception()));
        }
    }
    return texts;
}

// Each text is parsed a second time here, because the reader above parses only to check. A missing
// folder and one without level files give the same empty list.
std::vector<Veltrane::App::LevelData> SaveLoadUtils::GetLevels(const fs::path& folder) {
    std::vector<Veltrane::App::LevelData> levels;
    if (auto texts = GetLevelsTextFromDirectory(folder)) {
        levels.reserve(texts->size());
        for (const auto& text : *texts) {
            levels.push_back(Veltrane::App::LevelData::Parse(text));
        }
    }
    return levels;
}

bool SaveLoadUtils::RecoverInterruptedSave(const fs::path& root, std::string_view directoryName) {
    RequireSafeName(directoryName, "The pack folder");
    const fs::path pack = root / std::string(directoryName);
    const fs::path staging = StagingFolder(root, directoryName);
    const fs::path replaced = ReplacedFolder(root, directoryName);
    const bool hadStaging = Platform::Files::FolderExists(staging);
    const bool hadReplaced = Platform::Files::FolderExists(replaced);
    // A parked old pack without a pack in place can only come from between the renames of a save.
    // When the pack is there too, the swap had ended and only the cleanup below is left.
    if (hadReplaced && !Platform::Files::FolderExists(pack)) {
        // Cut off between the two renames: the staged pack was whole, so finish the swap.
        if (hadStaging) {
            Rename(staging, pack);
            Platform::Log::Warning("The cut-off save of " + pack.string() + " was finished");
        } else {
            Rename(replaced, pack);
            Platform::Log::Warning("The cut-off save of " + pack.string() + " was undone");
            // Returns here because the parked folder has just become the pack again and there is
            // nothing left to remove.
            return true;
        }
    } else if (hadStaging) {
        // Cut off before the swap: the staged pack may be partial; the old one is whole.
        Platform::Log::Warning("The cut-off save of " + pack.string() + " was undone");
    }
    // Checked again, since finishing the swap above has already moved the staging folder away.
    if (hadStaging && Platform::Files::FolderExists(staging)) {
        RemoveAll(staging);
    }
    if (hadReplaced) {
        RemoveAll(replaced);
    }
    return hadStaging || hadReplaced;
}

void SaveLoadUtils::SavePack(const fs::path& root, std::string_view directoryName, const PackFiles& pack) {
    RequireSafeName(directoryName, "The pack folder");
    RequireSafeName(pack.groupsInfoFileName, "The groups index");
    // Must come before staging: files left in the staging folder would collide with the exclusive
    // creates, and a non-empty parked folder would block the first rename.
    RecoverInterruptedSave(root, directoryName);
    const fs::path target = root / std::string(directoryName);
    const fs::path staging = StagingFolder(root, directoryName);
    const fs::path replaced = ReplacedFolder(root, directoryName);
    try {
        Platform::Files::CreateFolders(staging);
        // Files the editor doesn't own (notes) stay with the pack. A groups index does not: the
        // pack has the one written now, and an older one of the other pack, read first, would
        // number the new levels by hashes they no longer have.
        if (Platform::Files::FolderExists(target)) {
            for (const auto& entry : fs::directory_iterator(target)) {
                const std::string name = entry.path().filename().string();
                // Old level files stay behind, otherwise saving 3 levels over 5 would keep
                // level_3.json and level_4.json from the old pack.
                if (IsLevelFileName(name) || name.find(SaveLoadUtils::GroupsInfoSuffix) != std::string::npos) {
                    continue;
                }
                fs::copy(entry.path(), staging / name, fs::copy_options::recursive);
            }
        }
        for (size_t i = 0; i < pack.levelTexts.size(); ++i) {
            WriteStaged(staging / LevelFileName(i), pack.levelTexts[i]);
        }
        WriteStaged(staging / pack.groupsInfoFileName, pack.groupsInfoText);
        // Flushed before any rename, so the pack's name never points at files whose contents have
        // not reached the disk.
        FlushStaged(staging);
    } catch (...) {
        RemoveAll(staging);
        throw Platform::IoException("The pack " + target.string() +
                                    " was not saved and is as it was: " + Platform::Describe(std::current_exception()));
    }
    // A process that ends here leaves the old pack in place beside the staged one, and recovery
    // drops the staged one.
    Platform::KillPoint("editor.save.before-swap");
    const bool hadPack = Platform::Files::FolderExists(target);
    try {
        // A folder can't be renamed onto a non-empty one, so the old pack is moved aside first. A
        // first save has nothing to park.
        if (hadPack) {
            Rename(target, replaced);
        }
    } catch (...) {
        RemoveAll(staging);
        throw Platform::IoException("The pack " + target.string() +
                                    " was not saved and is as it was: " + Platform::Describe(std::current_exception()));
    }
    // A process that ends here after parking an old pack leaves no pack in place but two whole
    // ones beside it, and recovery finishes the swap.
    Platform::KillPoint("editor.save.mid-swap");
    try {
        Rename(staging, target);
    } catch (...) {
        const std::string why = Platform::Describe(std::current_exception());
        if (hadPack) {
            try {
                Rename(replaced, target);
            } catch (...) {
                // The next Open or Save finishes the swap.
            }
        }
        RemoveAll(staging);
        throw Platform::IoException("The pack " + target.string() + " was not saved and is as it was: " + why);
    }
    // The old pack goes only once the new one is in place. If its removal fails, the next recovery
    // clears it.
    if (hadPack) {
        RemoveAll(replaced);
    }
}

} // namespace LevelEditor::Scripts::Core::Utils
