/*
 * Lets callers read a checked time, follow its state through observable properties and request a
 * new check, without depending on the class that does the work.
 */
#pragma once

#include "platform/async/Task.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/reactive/ReactiveProperty.h"
#include "platform/reactive/Subject.h"

namespace Veltrane::Core::TimeValidator {

class ITimeValidator {
public:
    // Virtual so that an implementation can be deleted through a pointer to this interface.
    virtual ~ITimeValidator() = default;
    virtual const Platform::IReadOnlyReactiveProperty<Platform::DateTime>& ServerTime() const = 0;
    virtual const Platform::IReadOnlyReactiveProperty<bool>& IsValidated() const = 0;
    virtual const Platform::IReadOnlyReactiveProperty<Platform::TimeSpan>& TimeDifference() const = 0;
    virtual const Platform::Subject<bool>& OnValidationStateChanged() const = 0;
    virtual Platform::Task<bool> ValidateTimeAsync() = 0;
    virtual Platform::DateTime GetValidatedTime() const = 0;
    virtual bool IsTimeValid() const = 0;
};

} // namespace Veltrane::Core::TimeValidator
