#pragma once

#include "platform/async/Lifetime.h"
#include "platform/sdk/SdkContext.h"

#include <functional>
#include <memory>

namespace Platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

// The dependency check of the crash-reporting SDK: answers once, Available unless scripted
// ("sdk.dependencies.check" = available | unavailable | hang).
class DependencyCheck {
public:
    explicit DependencyCheck(SdkContext& context) : _context(context) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer);

private:
    SdkContext& _context;
    Lifetime _life;
};

} // namespace Platform
