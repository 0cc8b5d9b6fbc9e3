#pragma once

#include "services/time/TimeApiType.h"

#include <string>

namespace Veltrane::Core::TimeValidator {

struct TimeApiConfig {
    std::string url;
    TimeApiType apiType = TimeApiType::WorldTimeApi;
    // Passed to the request truncated to whole seconds.
    float timeoutSeconds = 10;
    // Lower first.
    int priority = 0;
};

} // namespace Veltrane::Core::TimeValidator
