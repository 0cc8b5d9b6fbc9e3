#pragma once

#include "platform/async/Intrusive.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace Platform {

// What went wrong where nobody was there to catch it; reported to the log and to the
// scheduler's failure observer (Scheduler::SetFailureObserver).
enum class FailureKind : std::uint8_t {
    Forgotten,  // a task started with Forget() failed
    Unobserved, // a faulted task was released without anyone awaiting it or reading its error
    Handler,    // a subscriber, frame hook, timer, posted action or cancellation callback threw
};

struct TaskFailure {
    FailureKind kind;
    std::string_view name; // task name or where the handler ran
    std::exception_ptr error;
};

namespace Detail {

// Why a suspended waiter was resumed.
enum class ResumeReason : std::uint8_t { Normal, Canceled, TimedOut, Overflow };

// Nested synchronous resumptions allowed before the guard fails them.
inline constexpr int MaxResumeDepth = 256;

// Something waiting for an event: a suspended coroutine (handle set, invoke = ResumeContinuation)
// or an internal callback (WhenAll, Forget, timers). Linked into the list of whatever it waits on.
struct Continuation : ListNode {
    using InvokeFn = void (*)(Continuation*) noexcept;
    InvokeFn invoke = nullptr;
    std::coroutine_handle<> handle;
    void* context = nullptr;
    ResumeReason reason = ResumeReason::Normal;

    void Invoke() noexcept { invoke(this); }
};

// Resumes continuation->handle on this thread, with the recursion guard: past MaxResumeDepth the
// resumption is logged as an error and deferred to the next continuation phase with reason
// Overflow (the waiter then throws RecursionLimitException). Does nothing while the scheduler is
// shutting down (queued continuations never run).
void ResumeContinuation(Continuation* continuation) noexcept;

// Throws the exception a non-normal reason stands for.
void ThrowForReason(ResumeReason reason);

int ResumeDepth() noexcept;
bool IsResumptionSuppressed() noexcept;

// While alive, coroutine resumptions on this thread are dropped (used by shutdown).
class SuppressResumptionScope {
public:
    SuppressResumptionScope() noexcept;
    ~SuppressResumptionScope();
    SuppressResumptionScope(const SuppressResumptionScope&) = delete;
    SuppressResumptionScope& operator=(const SuppressResumptionScope&) = delete;
};

// A live coroutine frame known to the scheduler, so shutdown can destroy the suspended ones.
struct FrameRecord : ListNode {
    std::coroutine_handle<> handle;
};

// Logs the failure (Error; a cancellation of a forgotten task is Debug) and tells the current
// scheduler's failure observer. Never throws.
void ReportFailure(FailureKind kind, std::string_view name, const std::exception_ptr& error) noexcept;

// Whether the failure is a cancellation (OperationCanceledException or derived).
bool IsCancellation(const std::exception_ptr& error) noexcept;

} // namespace Detail
} // namespace Platform
