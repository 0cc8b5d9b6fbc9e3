#pragma once

#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "gamedata/vocabularies/LevelsPacksType.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes {

// One row of the editor's level list: the level and its group-number field's text.
struct LevelRow {
    Veltrane::App::LevelData level;
    std::string groupText;
};

// What an Open found: the rows numbered by the index, the pack and the index's version, and
// what the designer should be told.
struct OpenedPack {
    std::vector<LevelRow> rows;
    Veltrane::App::LevelsPacksType packType = Veltrane::App::LevelsPacksType::Main;
    bool hasGroupsInfo = false;
    std::string version = "1.0.0";
    std::vector<std::string> warnings;
};

// The file side of the level list and its rows: level hashes as the game checks them, the
// groups index, and opening and saving a whole pack.
class LevelsPackFiles {
public:
    static constexpr std::string_view NewPackVersion = "1.0.0";

    // The 8-character hash of a text: first 4 digest bytes in lowercase hexadecimal.
    static std::string ComputeSha256Hash(std::string_view rawData);
    static bool TryGetLevelHash(std::string& hash, std::string_view levelText, int32_t levelIndex);
    // False for text that is no whole number (value 0, logged against the caption); below 0 is 0.
    static bool TryGetLevelGroup(std::string_view groupText, std::string_view caption, int32_t& value);

    // The index of the rows' texts: a new group whenever the number changes (a first row in
    // group 0 opens one). Two levels with one hash throw ArgumentException naming both.
    static Veltrane::Core::LevelsGroupsInfo BuildGroupsInfo(const std::vector<LevelRow>& rows, const std::vector<std::string>& levelTexts,
                                                            std::string version);
    // Numbers the rows by the index, in order; rows beyond it keep theirs. Hashes that differ
    // from the rows' (the texts at their positions) come back as warnings.
    static std::vector<std::string> FillLevelsGroup(const Veltrane::Core::LevelsGroupsInfo& info, std::vector<LevelRow>& rows,
                                                    const std::vector<std::string>& levelTexts);

    // The folder's first groups index and its pack; false (logged) without one or for a name
    // that is no pack.
    static bool TryGetCurrentPackGroupsPath(const std::filesystem::path& levelGroupFolderPath, Veltrane::App::LevelsPacksType& packType);

    template <class T>
    static bool TryGetValueFromList(const std::vector<T>& list, int32_t index, T& element) {
        if (index < 0 || static_cast<size_t>(index) >= list.size()) {
            element = T{};
            return false;
        }
        element = list[static_cast<size_t>(index)];
        return true;
    }

    // Reads root/directoryName as the game would; a failing file throws naming it.
    static OpenedPack Open(const std::filesystem::path& root, std::string_view directoryName);
    // Writes the rows as root/directoryName with the index of packName, whole or not at all.
    static void Save(const std::vector<LevelRow>& rows, const std::filesystem::path& root, std::string_view directoryName,
                     std::string_view packName, std::string version);
};

} // namespace LevelEditor::Scripts::LevelsSelectorSection::LevelInfoes
