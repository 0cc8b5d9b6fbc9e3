#pragma once

#include "gamedata/configs/ConfigAsset.h"
#include "gamedata/experience/InGameExperienceStage.h"
#include "gamedata/levels/LevelExperienceData.h"
#include "gamedata/vocabularies/UnitType.h"
#include "platform/base/TypeName.h"
#include "platform/json/JsonMembers.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltrane::App {

// The in-session experience curve: a geometric table of stages whose growth is solved so the
// stages sum to a share of what the group's enemies give, each stage held above a minimum-kills
// floor. Built once per battle by Initialize.
class InGameExperienceConfig {
public:
    MG_TYPE_NAME(InGameExperienceConfig, "Veltrane.App");
    static constexpr std::string_view AssetName = "in_game_experience_config";

    // Experience of one unit of weight 1.
    static constexpr int32_t XpPerEnemy = 100;
    static constexpr const char* RootNotBracketed = "Root not bracketed; adjust left/right.";

    // The flying soul shown when a kill gives experience.
    TemplateKey SoulObject;
    // The experience weight of every unit kind that ships in a pack, by the kind's name; a kind
    // left out has its built-in weight (UnitLevelExperienceExt), which is 0 for most kinds.
    std::map<std::string, int32_t> UnitExperienceWeights;

    // Per level L = 1 ... max level: L and the cumulative experience up to its end.
    const std::vector<InGameExperienceStage>& ExperienceStages() const noexcept { return _experienceStages; }

    // Builds the averages, the stages and the stage ranges. With no records there are no
    // stages (logged); a target the solver can't bracket (any max level of 1) logs
    // RootNotBracketed and builds the table with the growth at the nearer end.
    void Initialize(const std::vector<LevelExperienceData>& levelsExperienceData, int32_t totalEnemiesExperience);
    // A table given as it stands (cumulative values in ascending order), for a battle whose
    // thresholds are fixed.
    void SetStages(std::vector<InGameExperienceStage> stages);

    // The lower end of a stage; an unknown stage logs and answers none.
    std::optional<int32_t> GetMinExpCount(int32_t stageNumber) const;
    std::optional<int32_t> GetMaxExpCount(int32_t stageNumber) const;
    // The first stage, from 0 up, whose inclusive range holds the value.
    std::optional<int32_t> GetStageByValue(int32_t value) const;
    // The content's weight of a kind, else the built-in one.
    int32_t ExperienceWeight(UnitType unitType) const;
    bool HasExperienceWeight(UnitType unitType) const;
    int32_t CalcXpPerEnemy(UnitType unitType) const;

    // The growth rate p whose rounded level values sum to totalTarget, by bisection over
    // [-0.4, 1]; an unbracketed target throws ArgumentException RootNotBracketed.
    static double FindGrowthP(double baseXp, double spike, int32_t span, int32_t levels, int32_t countPerLevel, int32_t totalTarget,
                              double tol, int32_t maxIter);

    // The growth of the last Initialize.
    double Growth() const noexcept { return _growth; }
    int32_t BaseLevelXp() const noexcept { return _baseLevelXp; }
    float XpPerGroupLevelsPercent() const noexcept { return _xpPerGroupLevelsPercent; }
    int32_t MaxLevel() const noexcept { return _maxLevel; }
    float Buffer() const noexcept { return _buffer; }

private:
    void BuildRanges();

    std::vector<int32_t> _minKillsPerLevel{0, 5, 8, 8, 10, 15, 21, 28, 36, 45, 55};
    std::vector<InGameExperienceStage> _experienceStages;
    std::map<int32_t, std::pair<int32_t, int32_t>> _stages;
    int32_t _baseLevelXp = 0;
    float _xpPerGroupLevelsPercent = 0.3f;
    int32_t _maxLevel = 0;
    float _buffer = 0;
    double _growth = 0;

    MG_JSON_MEMBERS(InGameExperienceConfig, SoulObject, UnitExperienceWeights, _minKillsPerLevel)
};

} // namespace Veltrane::App
