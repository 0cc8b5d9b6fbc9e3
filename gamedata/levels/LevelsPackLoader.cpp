/*
 * Serves one pack's levels from two sources, the built-in resources and a persistent folder, and
 * keeps the pack's saved record in step with the installed groups index. The constructor installs
 * the built-in index when the persistent one is missing, unreadable or older. Both indexes are
 * cached with the text they were parsed from, and queries refresh these caches before Resolve uses
 * them. An unreadable persistent file is moved aside, so play goes on with built-in content.
 * Whenever an index is installed, the record's counters are bounded by its group count.
 */
#include "gamedata/levels/LevelsPackLoader.h"

#include "gamedata/levels/LevelsProviderServant.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/io/Files.h"
#include "platform/io/SafeNames.h"

#include <algorithm>

#include <sys/stat.h>

namespace Veltrane::Core {

namespace {

// Brings one saved counter within [low, high], logging where it was.
void Bound(Platform::ReactiveProperty<int32_t>& counter, int32_t low, int32_t high, const std::string& where) {
    const int32_t was = counter.Value();
    // Both ends are allowed values, and low must not be above high, which std::clamp requires.
    const int32_t now = std::clamp(was, low, high);
    if (now != was) {
        Platform::Log::Warning(where + ": " + std::to_string(was) + " is outside " + std::to_string(low) + ".." + std::to_string(high) +
                               "; taken as " + std::to_string(now));
        counter.Value(now);
    }
}

} // namespace

// The name becomes part of paths, so it is checked before any folder is made, and the folder must
// exist before the index is written into it. appData and random are kept as pointers and must
// outlive the loader.
LevelsPackLoader::LevelsPackLoader(std::string packName, AppData& appData, LevelsLocations locations, Platform::Random& random)
    : _packName(std::move(packName)), _appData(&appData), _locations(std::move(locations)), _random(&random) {
    if (!Platform::SafeNames::IsSafeName(_packName)) {
        throw Platform::ArgumentException("packName: not a safe folder name");
    }
    Platform::Files::CreateFolders(PersistentFolder());
    InstallGroupsIndex();
}

std::filesystem::path LevelsPackLoader::PersistentFolder() const { return _locations.persistentRoot / _packName; }

std::filesystem::path LevelsPackLoader::PersistentGroupsInfoPath() const {
    return PersistentFolder() / LevelsProviderServant::GroupsInfoFileName(_packName);
}

std::optional<std::filesystem::path> LevelsPackLoader::LevelFromPersistentPath(std::string_view hash) const {
    // The hash becomes a file name, so anything that is not a level hash gets no path at all.
    if (!Platform::SafeNames::IsLevelHash(hash)) {
        return std::nullopt;
    }
    return Platform::SafeNames::Combine(PersistentFolder(), std::string(hash) + ".json");
}

// The same text as last time returns the parsed index at once. Otherwise everything is built in
// locals first, so a text that fails to parse throws and leaves the former index, map and text
// together. The reference is to the cached info, which a later Take may overwrite.
const LevelsGroupsInfo& LevelsPackLoader::ReadIndex::Take(std::string read) {
    if (text && *text == read) {
        return info;
    }
    LevelsGroupsInfo parsed = LevelsGroupsInfo::Parse(read);
    std::unordered_map<std::string, int32_t> indexes;
    int32_t flat = 0;
    for (const auto& group : parsed.LevelsGroups) {
        for (const auto& hash : group) {
            // The counter advances for a duplicate too, so later hashes keep their true positions:
            // groups a, b and a, c give a 0, b 1 and c 3.
            indexes.emplace(hash, flat++); // the first occurrence stays
        }
    }
    info = std::move(parsed);
    flatIndexes = std::move(indexes);
    text = std::move(read);
    return info;
}

// Answers like LevelsGroupsInfo::Contains, including -1 for a miss, but through the map instead of
// a walk over the groups.
bool LevelsPackLoader::ReadIndex::Contains(std::string_view hash, int32_t& index) const {
    const auto found = flatIndexes.find(std::string(hash));
    index = found == flatIndexes.end() ? -1 : found->second;
    return found != flatIndexes.end();
}

const LevelsGroupsInfo& LevelsPackLoader::GetLevelsGroupsInfoFromResource() const {
    const std::string path = std::string(ResourceFolder) + "/" + _packName + "/" + _packName + "_levels_groups_info";
    std::optional<std::string> text = _locations.resources ? _locations.resources->LoadText(path) : std::nullopt;
    if (!text) {
        throw Platform::InvalidOperationException("The built-in groups index " + path + " is missing");
    }
    return _builtIn.Take(std::move(*text));
}

// Null means that no usable index is in place, either because there is no file or because it was
// just moved aside; the callers then write the built-in one. A file with an unchanged stamp is not
// read again.
const LevelsGroupsInfo* LevelsPackLoader::TryReadPersistent() {
    const auto path = PersistentGroupsInfoPath();
    struct stat status {};
    // lstat looks at the entry itself, so a symbolic link is seen as a link and not as the file it
    // points to.
    if (::lstat(path.c_str(), &status) != 0) {
        _persistentStamp.reset();
        return nullptr;
    }
    // A replacement is a new file (a new inode), and a write in place changes the size or the
    // change time.
    const FileStamp stamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                          static_cast<std::int64_t>(status.st_size), static_cast<std::int64_t>(status.st_ctim.tv_sec),
                          static_cast<std::int64_t>(status.st_ctim.tv_nsec)};
    if (S_ISREG(status.st_mode) && _persistentStamp == stamp && _persistent.text) {
        return &_persistent.info;
    }
    // Forgotten before the read, so a failure cannot leave an old stamp vouching for the cache.
    // The new stamp was taken before reading, so a write in between shows as a difference on the
    // next call.
    _persistentStamp.reset();
    try {
        // A link, a folder or a pipe in its place is not our index (and a pipe would block).
        if (!S_ISREG(status.st_mode)) {
            throw Platform::InvalidOperationException("it is not a file");
        }
        const LevelsGroupsInfo& read = _persistent.Take(Platform::Files::ReadText(path));
        if (read.TotalGroupsCount() == 0) {
            // Take has already cached this index, so the cache is emptied before the file is
            // rejected.
            _persistent = ReadIndex{};
            throw Platform::InvalidOperationException("it holds no group, so it can give no level");
        }
        _persistentStamp = stamp;
        return &read;
    } catch (...) {
        const auto aside = Platform::Files::MoveAside(path);
        Platform::Log::Error("The unreadable groups index " + path.string() + " (" + Platform::Describe(std::current_exception()) +
                             ") was moved aside" + (aside ? " as " + aside->filename().string() : std::string()) +
                             "; the built-in index is installed again");
        return nullptr;
    }
}

void LevelsPackLoader::WritePersistent(const LevelsGroupsInfo& info) {
    Platform::Files::ReplaceAtomically(PersistentGroupsInfoPath(), info.ToJson());
}

// A new record gets its group count before the bounding, which would otherwise log a mismatch for
// a pack that is merely new.
void LevelsPackLoader::EnsurePackData(int32_t groupsCount) {
    auto& record = _appData->LevelsGroupsPackDatas[_packName];
    if (!record) {
        record = std::make_shared<LevelsGroupsPackData>();
        record->LevelsGroupsCount.Value(groupsCount);
    }
    BoundPackData(*record, groupsCount);
}

void LevelsPackLoader::BoundPackData(LevelsGroupsPackData& record, int32_t groupsCount) const {
    const std::string where = "AppData.LevelsGroupsPackDatas[" + _packName + "].";
    if (record.LevelsGroupsCount.Value() != groupsCount) {
        // Set by the installed index; a shorter one must not leave the progression past its end.
        Platform::Log::Warning(where + "LevelsGroupsCount: " + std::to_string(record.LevelsGroupsCount.Value()) + " is not the index's " +
                               std::to_string(groupsCount) + " groups; taken as " + std::to_string(groupsCount));
        record.LevelsGroupsCount.Value(groupsCount);
    }
    // The passed count may equal groupsCount, which means the whole pack is passed. When an index
    // shrinks from 8 groups to 5, a passed count of 7 becomes 5 and the chain 6, 2, 4 becomes 2,
    // 4.
    Bound(record.PassedLevelsGroups, 0, groupsCount, where + "PassedLevelsGroups");
    Bound(record.LevelsGroupAttempts, 1, LevelsGroupsPackData::MaxCount, where + "LevelsGroupAttempts");
    Bound(record.CompletedLevelsGroupsCount, 0, LevelsGroupsPackData::MaxCount, where + "CompletedLevelsGroupsCount");
    auto& chain = record.RandomLevelsGroupsChain;
    const auto outside = [groupsCount](int32_t group) { return group < 0 || group >= groupsCount; };
    const auto dropped = std::count_if(chain.begin(), chain.end(), outside);
    if (dropped > 0) {
        Platform::Log::Warning(where + "RandomLevelsGroupsChain: " + std::to_string(dropped) + " of its " + std::to_string(chain.size()) +
                               " groups are outside the index's " + std::to_string(groupsCount) + " and were dropped");
        // remove_if keeps the order of the remaining groups, so the shuffled sequence goes on as
        // before.
        chain.erase(std::remove_if(chain.begin(), chain.end(), outside), chain.end());
    }
}

void LevelsPackLoader::BoundPackData() { EnsurePackData(GetLevelsGroupsInfoFromPersistent().TotalGroupsCount()); }

void LevelsPackLoader::InstallGroupsIndex() {
    const LevelsGroupsInfo& builtIn = GetLevelsGroupsInfoFromResource();
    if (const LevelsGroupsInfo* persistent = TryReadPersistent()) {
        // Only a strictly newer built-in index replaces the copy. With 1.4 built in, a copy at 1.4
        // or 1.5 stays and one at 1.3 is overwritten.
        if (!(builtIn.GetVersion() > persistent->GetVersion())) {
            // The copy is current; a first start over an existing folder still needs its record.
            EnsurePackData(persistent->TotalGroupsCount());
            return;
        }
    }
    WritePersistent(builtIn);
    EnsurePackData(GetLevelsGroupsInfoFromPersistent().TotalGroupsCount());
}

const LevelsGroupsInfo& LevelsPackLoader::GetLevelsGroupsInfoFromPersistent() {
    if (const LevelsGroupsInfo* persistent = TryReadPersistent()) {
        return *persistent;
    }
    WritePersistent(GetLevelsGroupsInfoFromResource());
    // Reads the file back directly instead of trying TryReadPersistent again, so a failure here
    // reaches the caller. The stamp is still unset, so the next call reads the file once more and
    // finds the same text.
    return _persistent.Take(Platform::Files::ReadText(PersistentGroupsInfoPath()));
}

void LevelsPackLoader::AdoptGroupsIndex(const LevelsGroupsInfo& info) {
    // Written before the record is bounded, so if the write throws, the counters still match the
    // index in place.
    WritePersistent(info);
    EnsurePackData(info.TotalGroupsCount());
    _appData->Save();
}

// Built-in levels are named by flat index, not by hash, so the index must come from the built-in
// groups index or be below its level count. A text that does not parse throws here, whereas the
// persistent counterpart catches it.
bool LevelsPackLoader::TryGetLevelFromResource(int32_t levelIndex, std::shared_ptr<App::LevelData>& levelData) const {
    levelData.reset();
    const std::string path = std::string(ResourceFolder) + "/" + _packName + "/level_" + std::to_string(levelIndex);
    std::optional<std::string> text = _locations.resources ? _locations.resources->LoadText(path) : std::nullopt;
    if (!text || text->empty()) {
        return false;
    }
    levelData = std::make_shared<App::LevelData>(App::LevelData::Parse(*text));
    return true;
}

bool LevelsPackLoader::TryGetLevelFromPersistent(std::string_view levelHash, std::shared_ptr<App::LevelData>& levelData) const {
    levelData.reset();
    const auto path = LevelFromPersistentPath(levelHash);
    if (!path || !Platform::Files::FileExists(*path)) {
        return false;
    }
    try {
        std::string text = Platform::Files::ReadText(*path);
        // An empty file counts as absent and stays where it is; only a failed read or parse moves
        // a file aside.
        if (text.empty()) {
            return false;
        }
        levelData = std::make_shared<App::LevelData>(App::LevelData::Parse(text));
        return true;
    } catch (...) {
        // Served by the built-in stand-in instead of failing this battle every time.
        const auto aside = Platform::Files::MoveAside(*path);
        Platform::Log::Error("The unreadable level " + path->string() + " (" + Platform::Describe(std::current_exception()) +
                             ") was moved aside" + (aside ? " as " + aside->filename().string() : std::string()));
        return false;
    }
}

std::shared_ptr<App::LevelData> LevelsPackLoader::GetLevel(std::string_view levelHash) {
    // Both calls are made for their effect on the caches that Resolve reads.
    GetLevelsGroupsInfoFromResource();
    GetLevelsGroupsInfoFromPersistent();
    return Resolve(levelHash, _builtIn, _persistent);
}

// Refreshes the indexes once for the whole list. The result has the length and order of
// levelHashes, with null where a hash gives no level.
std::vector<std::shared_ptr<App::LevelData>> LevelsPackLoader::GetLevels(const std::vector<std::string>& levelHashes) {
    GetLevelsGroupsInfoFromResource();
    GetLevelsGroupsInfoFromPersistent();
    std::vector<std::shared_ptr<App::LevelData>> levels;
    levels.reserve(levelHashes.size());
    for (const auto& hash : levelHashes) {
        levels.push_back(Resolve(hash, _builtIn, _persistent));
    }
    return levels;
}

std::shared_ptr<App::LevelData> LevelsPackLoader::Resolve(std::string_view levelHash, const ReadIndex& builtIn,
                                                          const ReadIndex& persistent) {
    int32_t index = -1;
    const bool inPersistent = persistent.Contains(levelHash, index);

    std::shared_ptr<App::LevelData> level;
    int32_t builtInIndex = -1;
    if (builtIn.Contains(levelHash, builtInIndex) && TryGetLevelFromResource(builtInIndex, level)) {
        return level;
    }
    if (TryGetLevelFromPersistent(levelHash, level)) {
        return level;
    }
    if (!inPersistent) {
        return nullptr;
    }
    const int32_t total = builtIn.info.TotalLevelsCount();
    if (total <= 0) {
        return nullptr;
    }
    // A position past the built-in levels is replaced by a random one near their end: with 20
    // built-in levels, position 23 draws between 15 and 20, while position 12 is used as it is.
    if (index > total - 1) {
        index = _random->Next(std::max(0, total - 5), total);
    }
    // The result can be ignored because a miss leaves level null, which is then the answer.
    TryGetLevelFromResource(index, level);
    return level;
}

} // namespace Veltrane::Core
