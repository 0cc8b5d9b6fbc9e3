#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Veltrane::Core {

struct AsyncDelayUtils {
    // Returns at once; in the background waits `delaySec` seconds of scaled game time (a
    // cancellation ends the wait quietly), then awaits `task`, whose failure is logged.
    static void InvokeDelay(Platform::Task<> task, float delaySec, Platform::CancellationToken cancellationToken = {});
};

} // namespace Veltrane::Core
