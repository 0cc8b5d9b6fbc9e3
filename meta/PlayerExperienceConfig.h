#pragma once

#include "gamedata/experience/ExperienceState.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltrane::App {

// One player level: the cumulative experience at its top.
struct PlayerExperienceStage {
    int32_t StageNumber = 0;
    int64_t Value = 0;

    MG_JSON_MEMBERS(PlayerExperienceStage, StageNumber, Value)
};

// How many levels a player completes per level-up, from a player level on.
struct StageBracket {
    int32_t StartLevel = 0;
    int32_t TargetStages = 1;

    MG_JSON_MEMBERS(StageBracket, StartLevel, TargetStages)
};

// The player levels and how fast completed levels raise them.
class PlayerExperienceConfig {
public:
    MG_TYPE_NAME(PlayerExperienceConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "player_experience_config";

    std::vector<PlayerExperienceStage> ExperienceStages;
    std::vector<StageBracket> stageBrackets;

    // Builds the stage ranges once: stage 0 from 0, each next from the last maximum + 1. Records
    // whose values do not rise strictly, or whose StageNumber is not their position, throw
    // ArgumentException: such a table would give a balance two levels or none.
    void OnLoaded();

    std::optional<int64_t> GetMinExpCount(int32_t stageNumber) const;
    std::optional<int64_t> GetMaxExpCount(int32_t stageNumber) const;
    // The next record's value minus this one's; 0 at the last level.
    int64_t GetDeltaXp(int32_t level) const;
    // The last bracket starting at or below the level; 1 without one.
    int32_t GetTargetStages(int32_t level) const;
    // What a won level pays at a player level's stage: the level's span over its bracket's
    // levels per level-up, rounded to fives.
    int64_t GetCompletionXp(int32_t stage) const;
    // The stage whose range holds the value; none below 0 or above the last maximum.
    std::optional<int32_t> GetStageByValue(int64_t value) const;
    // The player level a cumulative balance stands for: the stage holding it, where a balance on
    // a stage's top already counts as the next stage at its minimum (the bar starts there at 0);
    // a balance past the last maximum is capped at it. (0, 0) without records.
    ExperienceState StateForBalance(int64_t balance) const;

private:
    std::optional<std::map<int32_t, std::pair<int64_t, int64_t>>> _experienceStages;

    MG_JSON_MEMBERS(PlayerExperienceConfig, ExperienceStages, stageBrackets)
};

} // namespace Veltrane::App
