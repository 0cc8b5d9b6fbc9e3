#pragma once

#include <cstdint>

namespace Veltrane::App {

// A level of the in-session curve and the cumulative experience up to its end.
struct InGameExperienceStage {
    int32_t StageNumber = 0;
    int32_t Value = 0;

    bool operator==(const InGameExperienceStage&) const = default;
};

} // namespace Veltrane::App
