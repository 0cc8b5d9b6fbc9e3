#pragma once

#include "gamedata/configs/UnitsConfig.h"
#include "gamedata/levels/LevelData.h"
#include "gamedata/levels/LevelsGroupsInfo.h"
#include "gamedata/sheets/ISheetRowConverter.h"
#include "gamedata/vocabularies/LevelsPacksType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// One imported group: its number and its levels in row order.
struct LevelGroupSettings {
    // Every imported group carries it; the pack's files take the level-file hashes instead.
    static constexpr std::string_view ImportedHash = "123123";

    int32_t GroupNumber = 0;
    std::string Hash{ImportedHash};
    std::vector<LevelData> LevelsData;
};

// An authored level-group reference of the levels asset; it holds nothing.
struct LevelGroup {};

// A level pack as files: each level's text under its flat index, and the groups index.
struct LevelPackFiles {
    std::vector<std::string> LevelTexts;
    Core::LevelsGroupsInfo GroupsInfo;
};

// A levels tab (one per pack): one row per unit entry; "level", "levels_group" and "wave" carry
// over blank cells, and the level-wide columns count on a level's first row only.
class LevelsConfig : public ISheetRowConverter {
public:
    // Authored; nothing in the game reads it.
    std::string LevelsPath;
    // Checks each row's unit kind and skin; required before the first row.
    const App::UnitsConfig* UnitsConfig = nullptr;
    // Authored (the tab is named by it); nothing in the game reads it.
    App::LevelsPacksType LevelsPacksType = App::LevelsPacksType::Main;
    // Authored; nothing in the game reads it.
    LevelGroup MainLevelsPack;
    std::vector<LevelGroupSettings> LevelGroupSettingsList;

    // Empties the groups and resets the carried level, group and wave to -1.
    void Prepare() override;
    void DeserializeFromTableRow(const SheetRow& row) override;

    // Groups in list order, levels flat across them. Hashes follow the level-file rule and must
    // differ within the pack (throws Platform::ArgumentException otherwise); `version` must be a
    // version (Platform::FormatException otherwise).
    LevelPackFiles ToPack(const std::string& version) const;

private:
    int32_t _levelGroupNumber = -1;
    int32_t _levelNumber = -1;
    int32_t _waveNumber = -1;
};

} // namespace Veltrane::App
