#pragma once

#include "platform/json/JsonMembers.h"

#include <cstdint>

namespace Veltrane::App {

// The player level: its stage and the experience gathered in it.
struct ExperienceState {
    int32_t StageNumber = 0;
    int64_t ExpCount = 0;

    bool operator==(const ExperienceState&) const = default;

    MG_JSON_MEMBERS(ExperienceState, StageNumber, ExpCount)
};

} // namespace Veltrane::App
