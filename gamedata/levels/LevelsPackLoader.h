#pragma once

#include "core/data/AppData.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "gamedata/levels/LevelsLocations.h"
#include "platform/base/Random.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltrane::Core {

// One level pack: installs its built-in groups index into the data folder and resolves a level
// hash to a level (built-in first, then the persistent file, then a built-in stand-in). Reads
// the indexes afresh on every lookup, so a remote update is seen at the next one.
class LevelsPackLoader {
public:
    static constexpr std::string_view ResourceFolder = "Levels";
    static constexpr std::string_view RootFolder = "levels";

    // Creates the persistent folder and installs the groups index (see InstallGroupsIndex).
    LevelsPackLoader(std::string packName, AppData& appData, LevelsLocations locations, Platform::Random& random);

    const std::string& PackName() const noexcept { return _packName; }
    std::filesystem::path PersistentFolder() const;
    std::filesystem::path PersistentGroupsInfoPath() const;
    // Only for an 8-hexadecimal-character hash; nullopt otherwise.
    std::optional<std::filesystem::path> LevelFromPersistentPath(std::string_view hash) const;

    // The level of the hash, or null when neither index can serve it.
    std::shared_ptr<App::LevelData> GetLevel(std::string_view levelHash);
    // The same for each hash, the indexes read once.
    std::vector<std::shared_ptr<App::LevelData>> GetLevels(const std::vector<std::string>& levelHashes);
    bool TryGetLevelFromResource(int32_t levelIndex, std::shared_ptr<App::LevelData>& levelData) const;
    // A file that does not parse is moved aside and logged, and gives false.
    bool TryGetLevelFromPersistent(std::string_view levelHash, std::shared_ptr<App::LevelData>& levelData) const;

    // Both read the index's text afresh; the reference holds until the next read of that index.
    // Throw when the built-in index is missing or broken.
    const LevelsGroupsInfo& GetLevelsGroupsInfoFromResource() const;
    // An unreadable persistent index is moved aside and the built-in one installed again.
    const LevelsGroupsInfo& GetLevelsGroupsInfoFromPersistent();
    // A checked index replaces the persistent copy; the pack's group count follows it (a shorter
    // index must not leave the progression past its end) and AppData is saved.
    void AdoptGroupsIndex(const LevelsGroupsInfo& info);
    // Brings the pack's saved record within its persistent index (group count, passed groups,
    // the loop chain) and the counters' bounds, each change logged with its member.
    void BoundPackData();

private:
    // An index as last read: a text equal to the last one is not parsed again, and the flat
    // index of each hash's first occurrence is at hand (a 10 000-level pack is read per lookup).
    struct ReadIndex {
        std::optional<std::string> text;
        LevelsGroupsInfo info;
        std::unordered_map<std::string, int32_t> flatIndexes;

        const LevelsGroupsInfo& Take(std::string text);
        bool Contains(std::string_view hash, int32_t& index) const;
    };

    void InstallGroupsIndex();
    void WritePersistent(const LevelsGroupsInfo& info);
    void EnsurePackData(int32_t groupsCount);
    void BoundPackData(LevelsGroupsPackData& record, int32_t groupsCount) const;
    const LevelsGroupsInfo* TryReadPersistent();
    std::shared_ptr<App::LevelData> Resolve(std::string_view levelHash, const ReadIndex& builtIn, const ReadIndex& persistent);

    std::string _packName;
    AppData* _appData;
    LevelsLocations _locations;
    Platform::Random* _random;
    mutable ReadIndex _builtIn;
    ReadIndex _persistent;
    // The persistent index file as last read (device, inode, size, change time): the index is
    // asked for at every analytics event, and an unchanged file need not be read again.
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    std::optional<FileStamp> _persistentStamp;
};

} // namespace Veltrane::Core
