/*
 * Resumes suspended coroutines on the calling thread, and turns a resume reason into an exception
 * and an uncaught failure into a log entry. ResumeContinuation depends on two per-thread counters:
 * the nesting depth, which it raises around each resume, and the suppression count, which
 * SuppressResumptionScope raises. ReportFailure logs first and then notifies the current
 * scheduler.
 */
#include "platform/async/Continuation.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <string>

namespace Platform::Detail {
namespace {

// Transient per-thread resumption state: back to zero between calls, never carries anything
// from one run to the next.
struct ResumeState {
    int depth = 0;
    // A count rather than a flag, so scopes can nest: resumptions work again only when the
    // outermost scope ends.
    int suppressed = 0;
};

ResumeState& State() noexcept {
    thread_local ResumeState state;
    return state;
}

struct DepthGuard {
    explicit DepthGuard(ResumeState& state) noexcept : _state(state) { ++_state.depth; }
    ~DepthGuard() { --_state.depth; }
    ResumeState& _state;
};

} // namespace

void ResumeContinuation(Continuation* continuation) noexcept {
    ResumeState& state = State();
    if (state.suppressed > 0) {
        return;
    }
    // With a limit of 256, calls that see depths 0 to 255 resume at once, and one that sees 256 is
    // deferred. A continuation already marked Overflow passes, so it is not deferred twice.
    // Without a running scheduler it is resumed right here, still marked.
    if (state.depth >= MaxResumeDepth && continuation->reason != ResumeReason::Overflow) {
        continuation->reason = ResumeReason::Overflow;
        Log::Error("Synchronous resumptions nested deeper than " + std::to_string(MaxResumeDepth) +
                   "; the waiter fails with RecursionLimitException in the next continuation phase.");
        if (Scheduler* scheduler = Scheduler::Current(); scheduler != nullptr && !scheduler->IsShutDown()) {
            scheduler->Defer(continuation);
            return;
        }
    }
    DepthGuard guard(state);
    // The resumed coroutine may destroy the frame that holds the continuation, so nothing reads it
    // after this call; the guard refers only to the thread's state.
    continuation->handle.resume();
}

void ThrowForReason(ResumeReason reason) {
    switch (reason) {
    case ResumeReason::Normal: return;
    case ResumeReason::Canceled: throw OperationCanceledException();
    case ResumeReason::TimedOut: throw TimeoutException();
    case ResumeReason::Overflow:
        throw RecursionLimitException("Synchronous resumptions nested deeper than " + std::to_string(MaxResumeDepth) + ".");
    }
}

int ResumeDepth() noexcept { return State().depth; }
bool IsResumptionSuppressed() noexcept { return State().suppressed > 0; }

SuppressResumptionScope::SuppressResumptionScope() noexcept { ++State().suppressed; }
SuppressResumptionScope::~SuppressResumptionScope() { --State().suppressed; }

bool IsCancellation(const std::exception_ptr& error) noexcept {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void ReportFailure(FailureKind kind, std::string_view name, const std::exception_ptr& error) noexcept {
    try {
        const bool canceled = IsCancellation(error);
        std::string text;
        switch (kind) {
        case FailureKind::Forgotten:
            text = canceled ? "Task " + std::string(name) + " was canceled: " : "Task " + std::string(name) + " failed: ";
            break;
        case FailureKind::Unobserved: text = "Unobserved failure of task " + std::string(name) + ": "; break;
        case FailureKind::Handler: text = "Exception in " + std::string(name) + ": "; break;
        }
        text += Describe(error);
        // Only a cancelled forgotten task stops here, before the observer is told; a cancellation
        // of another kind is logged as an error and passed on.
        if (canceled && kind == FailureKind::Forgotten) {
            Log::Debug(text);
            return;
        }
        Log::Error(text);
        if (Scheduler* scheduler = Scheduler::Current()) {
            scheduler->NotifyFailure(TaskFailure{kind, name, error});
        }
    } catch (...) {
        // Reporting must never throw into the code that failed.
    }
}

} // namespace Platform::Detail
