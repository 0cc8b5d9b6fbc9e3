/*
 * Reads, checks and queries a two-level list of level hashes. Parse is the entry for outside text:
 * it deserializes, validates every group and hash, and then rebuilds the object through the
 * constructor. The queries translate between a hash and its flat index, which counts levels across
 * groups from 0 as if the groups were joined end to end. They walk the groups on each call and
 * keep no lookup table.
 */
#include "gamedata/levels/LevelsGroupsInfo.h"

#include "core/data/DataHelper.h"
#include "platform/base/Exceptions.h"
#include "platform/io/SafeNames.h"

namespace Veltrane::Core {

// Parses the member Version, not the parameter, which has been moved from by then. This relies on
// Version being declared before _version in the class.
LevelsGroupsInfo::LevelsGroupsInfo(std::vector<std::vector<std::string>> levelsGroups, std::string version)
    : LevelsGroups(std::move(levelsGroups)), Version(std::move(version)), _version(Platform::Version::Parse(Version)) {}

LevelsGroupsInfo LevelsGroupsInfo::Parse(std::string_view text) {
    // Checked before deserializing, so an oversized text costs no parsing.
    if (text.size() > MaxTextBytes) {
        throw Platform::Json::JsonReadException("a groups index of " + std::to_string(text.size()) + " bytes is over the cap");
    }
    LevelsGroupsInfo read = DataHelper::DeserializeFromJson<LevelsGroupsInfo>(text);
    size_t levels = 0;
    for (const auto& group : read.LevelsGroups) {
        // A pack never moves past a group without a level.
        if (group.empty()) {
            throw Platform::Json::JsonReadException("the groups index holds an empty group");
        }
        levels += group.size();
        for (const auto& hash : group) {
            if (!Platform::SafeNames::IsLevelHash(hash)) {
                throw Platform::Json::JsonReadException("the groups index holds a hash that is not 8 hexadecimal characters");
            }
        }
    }
    // The cap also keeps the flat indexes of a parsed index well within int32_t.
    if (read.LevelsGroups.size() > MaxLevels || levels > MaxLevels) {
        throw Platform::Json::JsonReadException("the groups index holds more than " + std::to_string(MaxLevels) + " levels");
    }
    // Built through the constructor, so a missing or bad version fails here.
    return LevelsGroupsInfo(std::move(read.LevelsGroups), std::move(read.Version));
}

std::string LevelsGroupsInfo::ToJson() const { return DataHelper::SerializeToJson(*this); }

// _version is set by the constructor only; an object filled from JSON or made by default parses
// its text on each call.
Platform::Version LevelsGroupsInfo::GetVersion() const { return _version ? *_version : Platform::Version::Parse(Version); }

int32_t LevelsGroupsInfo::TotalLevelsCount() const {
    size_t total = 0;
    for (const auto& group : LevelsGroups) {
        total += group.size();
    }
    return static_cast<int32_t>(total);
}

bool LevelsGroupsInfo::TryGetLevels(int32_t groupIndex, std::vector<std::string>& groupLevels) const {
    if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= LevelsGroups.size()) {
        throw Platform::ArgumentOutOfRangeException("groupIndex: Index was out of range.");
    }
    groupLevels = LevelsGroups[static_cast<size_t>(groupIndex)];
    return !groupLevels.empty();
}

// Subtracts whole groups until the rest falls inside one: with groups of 3 and 2 levels, index 4
// leaves 1 after the first group and gives the second group's element 1. The reference points into
// LevelsGroups and lasts only while that list is unchanged.
const std::string& LevelsGroupsInfo::GetLevelHashByIndex(int32_t index) const {
    if (index < 0) {
        throw Platform::ArgumentOutOfRangeException("index: Index was out of range.");
    }
    size_t rest = static_cast<size_t>(index);
    for (const auto& group : LevelsGroups) {
        if (rest < group.size()) {
            return group[rest];
        }
        rest -= group.size();
    }
    throw Platform::ArgumentOutOfRangeException("index: ArgumentOutOfRangeException");
}

// The inverse of GetLevelHashByIndex: before counts the levels of the groups already searched. A
// miss sets index to -1, overwriting what the caller had there.
bool LevelsGroupsInfo::Contains(std::string_view hash, int32_t& index) const {
    size_t before = 0;
    for (const auto& group : LevelsGroups) {
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i] == hash) {
                index = static_cast<int32_t>(before + i);
                return true;
            }
        }
        before += group.size();
    }
    index = -1;
    return false;
}

int32_t LevelsGroupsInfo::GetIndexByHash(std::string_view hash) const {
    int32_t index = -1;
    if (!Contains(hash, index)) {
        throw Platform::ArgumentException("value: Строка не найдена в списке.");
    }
    return index;
}

std::vector<std::string> LevelsGroupsInfo::Flat() const {
    std::vector<std::string> flat;
    for (const auto& group : LevelsGroups) {
        flat.insert(flat.end(), group.begin(), group.end());
    }
    return flat;
}

void LevelsGroupsInfo::Copy(const LevelsGroupsInfo& other) {
    LevelsGroups = other.LevelsGroups;
    Version = other.Version;
}

} // namespace Veltrane::Core
