#pragma once

#include "platform/json/Json.h"
#include "platform/reactive/ReactiveProperty.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Veltrane::Core {

// The progress of one level pack, saved in AppData.LevelsGroupsPackDatas under the pack's name.
class LevelsGroupsPackData {
public:
    MG_TYPE_NAME(LevelsGroupsPackData, "Veltrane.Core");

    Platform::ReactiveProperty<int32_t> CurrentLevelIndex{0};
    Platform::ReactiveProperty<int32_t> PassedLevelsGroups{0};
    // The attempt number at the pack's current group: 1 on the first try.
    Platform::ReactiveProperty<int32_t> LevelsGroupAttempts{1};
    Platform::ReactiveProperty<int32_t> LevelsGroupsCount{0};
    Platform::ReactiveProperty<int32_t> CompletedLevelsGroupsCount{0};
    std::vector<int32_t> RandomLevelsGroupsChain;

    // The largest count a saved counter may hold (attempts, groups completed, levels won): far
    // beyond any player, and a win or a fail more never overflows.
    static constexpr int32_t MaxCount = 1'000'000'000;

    // The counters are declared behind the reactive interface, so each carries its class's "$type".
    static constexpr std::string_view ReactiveIntType = "Platform.ReactiveProperty<Int32>, Platform";

    static constexpr auto JsonMembers() {
        using Platform::Json::Field;
        using Self = LevelsGroupsPackData;
        return std::make_tuple(Field("CurrentLevelIndex", &Self::CurrentLevelIndex).TypeName(ReactiveIntType),
                               Field("PassedLevelsGroups", &Self::PassedLevelsGroups).TypeName(ReactiveIntType),
                               Field("LevelsGroupAttempts", &Self::LevelsGroupAttempts).TypeName(ReactiveIntType),
                               Field("LevelsGroupsCount", &Self::LevelsGroupsCount).TypeName(ReactiveIntType),
                               Field("CompletedLevelsGroupsCount", &Self::CompletedLevelsGroupsCount).TypeName(ReactiveIntType),
                               Field("RandomLevelsGroupsChain", &Self::RandomLevelsGroupsChain));
    }
};

} // namespace Veltrane::Core
