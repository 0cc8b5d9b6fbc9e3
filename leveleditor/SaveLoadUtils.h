#pragma once

#include "gamedata/levels/LevelData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LevelEditor::Scripts::Core::Utils {

// One pack as it goes to disk: the level texts in list order and the groups index.
struct PackFiles {
    std::vector<std::string> levelTexts;
    std::string groupsInfoFileName;
    std::string groupsInfoText;
};

// The level files of a pack folder. Names from the designer are checked before any file is
// touched; a save is written whole beside the pack and swapped in, so a failed or killed save
// never leaves a half-written pack.
class SaveLoadUtils {
public:
    // A folder holds at most this many files worth reading.
    static constexpr size_t MaxFiles = 10'000;

    // "level_{0}.json": the name the game looks its built-in levels up by.
    static std::string LevelFileName(size_t position);
    // Read as a level file: begins with "level" as written, ends ".json" in any case.
    static bool IsLevelFileName(std::string_view fileName);
    // What the name of a pack's groups index ends with ("main" + it).
    static constexpr std::string_view GroupsInfoSuffix = "_levels_groups_info.json";

    // Nullopt for a missing folder. The level files, lowest number first (unnumbered ones last),
    // each capped and checked by the game's parser; the first that fails throws
    // Platform::FormatException naming it.
    static std::optional<std::vector<std::string>> GetLevelsTextFromDirectory(const std::filesystem::path& folder);
    // Empty for a missing folder.
    static std::vector<Veltrane::App::LevelData> GetLevels(const std::filesystem::path& folder);

    // Writes the pack as root/directoryName: ArgumentException for an unsafe name (nothing
    // touched), IoException when a write fails (the old pack left as it was).
    static void SavePack(const std::filesystem::path& root, std::string_view directoryName, const PackFiles& pack);
    // Finishes or undoes a save that was cut off; true when there was one.
    static bool RecoverInterruptedSave(const std::filesystem::path& root, std::string_view directoryName);

    // Where a save stages its new pack and parks the old one.
    static std::filesystem::path StagingFolder(const std::filesystem::path& root, std::string_view directoryName);
    static std::filesystem::path ReplacedFolder(const std::filesystem::path& root, std::string_view directoryName);

    // ArgumentException unless the name is a single safe folder or pack name.
    static void RequireSafeName(std::string_view name, std::string_view what);
};

} // namespace LevelEditor::Scripts::Core::Utils
