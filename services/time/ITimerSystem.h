#pragma once

#include "platform/base/DateTime.h"

#include <string>

namespace Veltrane::Core::TimeValidator {

// A timed-reward system that follows the validated time.
class ITimerSystem {
public:
    virtual ~ITimerSystem() = default;
    virtual std::string SystemId() const = 0;
    virtual void OnTimeValidated(Platform::DateTime serverTime) = 0;
    virtual void OnValidationFailed() = 0;
};

} // namespace Veltrane::Core::TimeValidator
