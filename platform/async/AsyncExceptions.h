#pragma once

#include "platform/base/Exceptions.h"

#include <string>

namespace Platform {

// A wait or task ended because its cancellation token was cancelled. Distinct from failures:
// a coroutine that lets it escape ends Canceled, not Faulted, and it is logged quietly.
class OperationCanceledException : public Exception {
public:
    OperationCanceledException() : Exception("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : Exception(message) {}
};

// A wait with a time limit ran out (Task::WithTimeout).
class TimeoutException : public Exception {
public:
    TimeoutException() : Exception("The operation has timed out.") {}
    explicit TimeoutException(const std::string& message) : Exception(message) {}
};

// Synchronous resumptions nested deeper than the scheduler allows (a completion resuming a
// waiter that completes the next one ... without ever yielding a frame).
class RecursionLimitException : public Exception {
public:
    using Exception::Exception;
};

} // namespace Platform
