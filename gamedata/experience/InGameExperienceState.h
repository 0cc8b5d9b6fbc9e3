#pragma once

#include "platform/json/JsonMembers.h"

#include <cstdint>

namespace Veltrane::App {

// The in-session experience of a battle.
struct InGameExperienceState {
    int32_t StageNumber = 0;
    int32_t ExpCount = 0;
    // Levels reached whose card was not chosen yet: a continued battle offers them again.
    int32_t PendingLevelUps = 0;

    bool operator==(const InGameExperienceState&) const = default;

    MG_JSON_MEMBERS(InGameExperienceState, StageNumber, ExpCount, PendingLevelUps)
};

} // namespace Veltrane::App
