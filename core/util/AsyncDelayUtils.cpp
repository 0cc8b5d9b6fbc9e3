#include "core/util/AsyncDelayUtils.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Forget.h"
#include "platform/async/Waits.h"

namespace Veltrane::Core {
namespace {

Platform::Task<> DelayThenAwait(Platform::Task<> task, float delaySec, Platform::CancellationToken cancellationToken) {
    try {
        co_await Platform::Delay(delaySec, Platform::Clock::Scaled, cancellationToken);
    } catch (const Platform::OperationCanceledException&) {
        // The given task was already started; only the wait for it is dropped.
        Platform::Forget(task);
        co_return;
    }
    co_await task;
}

} // namespace

void AsyncDelayUtils::InvokeDelay(Platform::Task<> task, float delaySec, Platform::CancellationToken cancellationToken) {
    Platform::Forget(DelayThenAwait(std::move(task), delaySec, std::move(cancellationToken)));
}

} // namespace Veltrane::Core
