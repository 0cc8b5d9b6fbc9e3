#pragma once

#include "platform/base/TypeName.h"
#include "platform/base/Version.h"
#include "platform/json/JsonCodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::Core {

// The groups index of a level pack: each group's level hashes in play order, and a version.
class LevelsGroupsInfo {
public:
    MG_TYPE_NAME(LevelsGroupsInfo, "Veltrane.Core");

    // An index from outside holds at most this many groups and levels.
    static constexpr size_t MaxLevels = 10'000;
    static constexpr size_t MaxTextBytes = 1u << 20;

    std::vector<std::vector<std::string>> LevelsGroups;
    std::string Version;

    LevelsGroupsInfo() = default;
    // A text that is not a version throws Platform::FormatException.
    LevelsGroupsInfo(std::vector<std::vector<std::string>> levelsGroups, std::string version);

    // The index text parsed and checked, refused whole (JsonReadException or FormatException)
    // when its version is not a version, it is over the caps, a group is empty, or any hash is
    // not 8 hexadecimal characters: hashes become file names.
    static LevelsGroupsInfo Parse(std::string_view text);
    std::string ToJson() const;

    Platform::Version GetVersion() const;
    int32_t TotalLevelsCount() const;
    int32_t TotalGroupsCount() const { return static_cast<int32_t>(LevelsGroups.size()); }

    // False for an empty group; an index outside the groups throws ArgumentOutOfRangeException.
    bool TryGetLevels(int32_t groupIndex, std::vector<std::string>& groupLevels) const;
    // Throws ArgumentOutOfRangeException past the last level or below 0.
    const std::string& GetLevelHashByIndex(int32_t index) const;
    // The flat index of the first occurrence; ArgumentException when absent.
    int32_t GetIndexByHash(std::string_view hash) const;
    bool Contains(std::string_view hash, int32_t& index) const;
    // Every hash, groups end to end.
    std::vector<std::string> Flat() const;
    // The other's groups and version text; the parsed version stays.
    void Copy(const LevelsGroupsInfo& other);

    MG_JSON_MEMBERS(LevelsGroupsInfo, LevelsGroups, Version)

private:
    std::optional<Platform::Version> _version;
};

} // namespace Veltrane::Core
