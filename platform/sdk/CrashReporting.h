#pragma once

#include "platform/sdk/SdkContext.h"

#include <string>

namespace Platform {

// The crash-reporting stand-in: the user id (a secret: the install id) is kept and recorded
// as "***".
class CrashReporting {
public:
    explicit CrashReporting(SdkContext& context) : _context(context) {}

    void SetUserId(const std::string& userId);
    bool HasUserId() const noexcept { return !_userId.empty(); }

private:
    SdkContext& _context;
    std::string _userId;
};

} // namespace Platform
