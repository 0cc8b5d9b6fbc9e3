#pragma once

#include "platform/json/Json.h"
#include "platform/reactive/ReactiveProperty.h"

#include <cstdint>
#include <vector>

namespace Veltrane::Core {

// The progress of one level pack, saved in AppData.LevelsGroupsPackDatas under the pack's name.
class LevelsGroupsPackData {
public:
    MG_TYPE_NAME(LevelsGroupsPackData, "Veltrane.Core");

    Platform::ReactiveProperty<int32_t> CurrentLevelIndex{0};
    Platform::ReactiveProperty<int32_t> PassedLevelsGroups{0};
    // Attempts at the pack's current group.
    Platform::ReactiveProperty<int32_t> LevelsGroupAttempts{0};
    Platform::ReactiveProperty<int32_t> LevelsGroupsCount{0};
    Platform::ReactiveProperty<int32_t> CompletedLevelsGroupsCount{0};
    std::vector<int32_t> RandomLevelsGroupsChain;

    MG_JSON_MEMBERS(LevelsGroupsPackData, CurrentLevelIndex, PassedLevelsGroups, LevelsGroupAttempts, LevelsGroupsCount,
                    CompletedLevelsGroupsCount, RandomLevelsGroupsChain)
};

} // namespace Veltrane::Core
