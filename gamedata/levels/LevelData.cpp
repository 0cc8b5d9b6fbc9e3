#include "gamedata/levels/LevelData.h"

#include "core/data/DataHelper.h"

#include <string>

namespace Veltrane::App {

LevelData LevelData::Parse(std::string_view text) {
    if (text.size() > MaxTextBytes) {
        throw Platform::Json::JsonReadException("a level text of " + std::to_string(text.size()) + " bytes is over the cap");
    }
    LevelData level = Core::DataHelper::DeserializeFromJson<LevelData>(text);
    if (level.UnitSettings.size() > MaxEntries || level.SpawnDelayRanges.size() > MaxEntries ||
        level.SpawnDensityRanges.size() > MaxEntries) {
        throw Platform::Json::JsonReadException("a level holds more than " + std::to_string(MaxEntries) + " entries");
    }
    for (const auto& unit : level.UnitSettings) {
        if (!unit) {
            throw Platform::Json::JsonReadException("a level's unit entry is null");
        }
    }
    return level;
}

} // namespace Veltrane::App
