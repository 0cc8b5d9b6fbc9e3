/*
 * Registers the user id as a secret before keeping it and recording the call.
 */
#include "platform/sdk/CrashReporting.h"

namespace Platform {

void CrashReporting::SetUserId(const std::string& userId) {
    _context.records.AddSecret(userId);
    _userId = userId;
    _context.records.Record("crash.set_user_id", {{"user_id", userId}});
}

} // namespace Platform
