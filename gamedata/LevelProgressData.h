#pragma once

#include "core/data/DataModule.h"
#include "gamedata/experience/InGameExperienceState.h"
#include "gamedata/vocabularies/AbilityType.h"

#include "gamedata/SessionAbilityGrades.h"

#include <cstdint>
#include <optional>

namespace Veltrane::App {

// The snapshot of an interrupted battle, so a continued level resumes at the start of its saved
// stage.
class LevelProgressData final : public Core::DataModule {
public:
    MG_DATA_MODULE(LevelProgressData, "Veltrane.App");

    // Battle time elapsed, seconds.
    std::optional<float> ElapsedTime;
    // The stage being played (from 0); absent when no level is in progress.
    std::optional<int32_t> CurrentStage;
    // Wall health.
    std::optional<float> Health;
    std::optional<InGameExperienceState> ExperienceState;
    // The battle's ability levels, in gain order.
    std::optional<SessionAbilityGrades> SupportAbilityProgress;
    // The cards of a level-up on screen (type -> the grade offered), so a restart shows them again.
    std::optional<SessionAbilityGrades> OfferedAbilities;
    // The battle allows a fourth active (passive) ability.
    bool IsAdditionalActiveAbilityUnlock = false;
    bool IsAdditionalPassiveAbilityUnlock = false;
    // Seed of the level's pre-rolled rewards.
    std::optional<int32_t> RewardSeed;

    bool IsHaveProgress() const { return CurrentStage.has_value() && ElapsedTime.has_value(); }

    // Stores copies of what it is given, so a caller changing its objects later changes nothing
    // saved; the unlock flags and the reward seed stay. Saves.
    void SaveProgress(int32_t stage, float elapsedTime, const InGameExperienceState& experienceState, float health,
                      const SessionAbilityGrades& supportAbilityProgress) {
        ElapsedTime = elapsedTime;
        CurrentStage = stage;
        ExperienceState = experienceState;
        Health = health;
        // Built anew: the ordered table cannot be assigned over an older one.
        SupportAbilityProgress.emplace(supportAbilityProgress);
        Save();
    }
    // No level in progress; saves.
    void Clear() {
        ExperienceState.reset();
        ElapsedTime.reset();
        CurrentStage.reset();
        Health.reset();
        SupportAbilityProgress.reset();
        OfferedAbilities.reset();
        RewardSeed.reset();
        IsAdditionalActiveAbilityUnlock = false;
        IsAdditionalPassiveAbilityUnlock = false;
        Save();
    }

    MG_JSON_MEMBERS_WITH_BASE(LevelProgressData, Core::DataModule, ElapsedTime, CurrentStage, Health, ExperienceState,
                              SupportAbilityProgress, IsAdditionalActiveAbilityUnlock, IsAdditionalPassiveAbilityUnlock, RewardSeed,
                              OfferedAbilities)
};

} // namespace Veltrane::App
