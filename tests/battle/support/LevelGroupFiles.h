/*
 * Writes level and save files into a data folder before a game is started on it. Stages described
 * in plain structs become JSON level files, and a copy of the shipped index is changed to name
 * them as its first group. WriteGroup needs the MOSSGATE_SOURCE_DIR environment variable to find
 * that index; WriteSaved needs only the folder.
 */
#pragma once

// A data folder prepared as a player's would be: a levels group of the caller's own in place of
// the main pack's first one (a copy of the shipped index of the same version, so it is kept, with
// each level under a hash of its own), and saved sections.

#include "platform/io/Files.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace LevelPlayTest {

// The defaults describe one complete ordinary unit, so a test names only the values it cares
// about.
struct UnitEntry {
    int unitType = 1; // Default
    int count = 1;
    int wave = 0;
    bool finish = false;
    int skin = 1;
    float health = 19.0f;
    float damage = 5.0f;
    float speed = 1.7f;
};

struct StageText {
    std::vector<UnitEntry> units;
    std::vector<double> delays{2.0};
    std::vector<int> densities{3};
};

// The keys are those of the level files. Experience and ability data are the same for every stage;
// the ability weights are written as null.
inline nlohmann::json ToJson(const StageText& stage) {
    nlohmann::json units = nlohmann::json::array();
    for (const UnitEntry& unit : stage.units) {
        units.push_back({{"SkinType", unit.skin},
                         {"UnitType", unit.unitType},
                         {"Count", unit.count},
                         {"Speed", unit.speed},
                         {"Damage", unit.damage},
                         {"Health", unit.health},
                         {"WaveNumber", unit.wave},
                         {"IsFinishWave", unit.finish}});
    }
    return {{"UnitSettings", units},
            {"SpawnDelayRanges", stage.delays},
            {"SpawnDensityRanges", stage.densities},
            {"LevelExperienceData", {{"BaseExp", 13}, {"XpPerGroupLevelsPercent", 0.1}, {"MaxLevel", 5}, {"Buffer", 1.86}}},
            {"AbilitiesWeightData", {{"AbilitiesWeights", nullptr}, {"AbilitiesActionWeights", nullptr}}}};
}

// Stage order is kept: stages[0] becomes the first level of the group. The environment and the
// index are checked before the first write, so a missing variable leaves the folder untouched.
inline void WriteGroup(const std::filesystem::path& root, const std::vector<StageText>& stages) {
    const char* source = std::getenv("MOSSGATE_SOURCE_DIR");
    if (source == nullptr) {
        throw std::runtime_error("MOSSGATE_SOURCE_DIR is not set");
    }
    auto index = nlohmann::json::parse(
        Platform::Files::ReadText(std::filesystem::path(source) / "content/resources/Levels/main/main_levels_groups_info.json"));
    nlohmann::json group = nlohmann::json::array();
    const std::filesystem::path folder = root / "levels" / "main";
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < stages.size(); ++i) {
        // The last two characters are the stage index in hexadecimal: stage 18 gives 18 / 16 = 1
        // and 18 % 16 = 2, so "7e570012". Names are distinct for up to 256 stages; after that they
        // start again and would overwrite earlier files.
        const std::string hash = "7e5700" + std::string(1, "0123456789abcdef"[i / 16 % 16]) + "0123456789abcdef"[i % 16];
        group.push_back(hash);
        Platform::Files::WriteText(folder / (hash + ".json"), ToJson(stages[i]).dump());
    }
    // Only the first group is replaced; the version and the other groups stay as shipped.
    index["LevelsGroups"][0] = group;
    Platform::Files::WriteText(folder / "main_levels_groups_info.json", index.dump());
}

// The section name is used as the file name, and an existing file of that section is replaced.
inline void WriteSaved(const std::filesystem::path& root, const std::string& section, const nlohmann::json& json) {
    std::filesystem::create_directories(root / "datas");
    Platform::Files::WriteText(root / "datas" / (section + ".json"), json.dump());
}

} // namespace LevelPlayTest
