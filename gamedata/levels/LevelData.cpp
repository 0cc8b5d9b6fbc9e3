/*
 * Turns level text into a LevelData or throws, checking size, entry counts, units and experience
 * curve in turn. Values are only checked, so a unit count out of range is returned as authored.
 */
#include "gamedata/levels/LevelData.h"

#include "core/data/DataHelper.h"

#include "platform/base/EnumInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Veltrane::App {

LevelData LevelData::Parse(std::string_view text) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > MaxTextBytes) {
        throw Platform::Json::JsonReadException("a level text of " + std::to_string(text.size()) + " bytes is over the cap");
    }
    LevelData level = Core::DataHelper::DeserializeFromJson<LevelData>(text);
    if (level.UnitSettings.size() > MaxEntries || level.SpawnDelayRanges.size() > MaxEntries ||
        level.SpawnDensityRanges.size() > MaxEntries) {
        throw Platform::Json::JsonReadException("a level holds more than " + std::to_string(MaxEntries) + " entries");
    }
    // Counts are clamped for this sum only: 600 adds 500 and -3 adds 0, so a negative entry can't
    // offset a large one.
    int64_t units = 0;
    for (const auto& unit : level.UnitSettings) {
        if (!unit) {
            throw Platform::Json::JsonReadException("a level's unit entry is null");
        }
        // None is refused by name, whether or not the vocabulary defines it.
        if (unit->UnitType == UnitType::None || !Platform::Enums::IsDefined(unit->UnitType)) {
            throw Platform::Json::JsonReadException("a level's unit kind " + std::to_string(static_cast<int32_t>(unit->UnitType)) +
                                                    " is not a kind of unit");
        }
        // An entry's count is mended as the battle starts; the level's whole is bounded here.
        units += std::clamp(unit->Count, 0, MaxUnitsPerEntry);
    }
    if (units > MaxUnits) {
        throw Platform::Json::JsonReadException("a level of " + std::to_string(units) + " units is over " + std::to_string(MaxUnits));
    }
    const App::LevelExperienceData& curve = level.LevelExperienceData;
    // NaN passes no ordinary range test reliably, hence isfinite. MaxLevel bounds the loops that
    // InGameExperienceConfig runs per level.
    if (curve.MaxLevel < 0 || curve.MaxLevel > MaxExperienceLevel || curve.BaseExp < 0 || curve.BaseExp > MaxBaseExperience ||
        !std::isfinite(curve.XpPerGroupLevelsPercent) || !std::isfinite(curve.Buffer)) {
        throw Platform::Json::JsonReadException("a level's experience curve (MaxLevel " + std::to_string(curve.MaxLevel) + ", BaseExp " +
                                                std::to_string(curve.BaseExp) + ") is outside its bounds");
    }
    return level;
}

} // namespace Veltrane::App
