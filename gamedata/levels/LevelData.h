#pragma once

#include "gamedata/levels/AbilitiesWeightData.h"
#include "gamedata/levels/LevelExperienceData.h"
#include "gamedata/levels/UnitSettings.h"
#include "platform/json/JsonCodec.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltrane::App {

// One level of a pack: its units of every wave, the spawn pacing, the experience curve and the
// ability weights. Read from a level file.
class LevelData {
public:
    MG_TYPE_NAME(LevelData, "Veltrane.App");

    // A level text from outside holds at most this many unit entries and pacing steps.
    static constexpr size_t MaxEntries = 10'000;
    // ... and is at most this long.
    static constexpr size_t MaxTextBytes = 4u << 20;
    // An entry holds at most this many units (more is mended as the battle starts), a level at
    // most MaxUnits (more is refused).
    static constexpr int32_t MaxUnitsPerEntry = 500;
    static constexpr int64_t MaxUnits = 10'000;
    // The experience curve's levels and base points stay where its solver ends.
    static constexpr int32_t MaxExperienceLevel = 1'000;
    static constexpr int32_t MaxBaseExperience = 1'000'000;

    std::vector<std::shared_ptr<Scenes::Game::UnitSettings>> UnitSettings;
    std::vector<float> SpawnDelayRanges;
    std::vector<int32_t> SpawnDensityRanges;
    App::LevelExperienceData LevelExperienceData;
    App::AbilitiesWeightData AbilitiesWeightData;

    // The level text parsed and checked: caps above, no null unit entry, every unit kind one of
    // the vocabulary's, its units and the experience curve within their bounds; a "$type" only from
    // the units' registry. Throws Platform::Json::JsonReadException (or FormatException) otherwise.
    static LevelData Parse(std::string_view text);

    MG_JSON_MEMBERS(LevelData, UnitSettings, SpawnDelayRanges, SpawnDensityRanges, LevelExperienceData, AbilitiesWeightData)
};

} // namespace Veltrane::App
