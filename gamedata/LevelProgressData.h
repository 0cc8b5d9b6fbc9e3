#pragma once

#include "core/data/DataModule.h"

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
    // The battle allows a fourth active (passive) ability.
    bool IsAdditionalActiveAbilityUnlock = false;
    bool IsAdditionalPassiveAbilityUnlock = false;
    // Seed of the level's pre-rolled rewards.
    std::optional<int32_t> RewardSeed;

    bool IsHaveProgress() const { return CurrentStage.has_value() && ElapsedTime.has_value(); }

    MG_JSON_MEMBERS_WITH_BASE(LevelProgressData, Core::DataModule, ElapsedTime, CurrentStage, Health,
                              IsAdditionalActiveAbilityUnlock, IsAdditionalPassiveAbilityUnlock, RewardSeed)
};

} // namespace Veltrane::App
