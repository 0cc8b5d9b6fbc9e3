/*
 * Ends a task once, as faulted or cancelled, and wakes its waiters inside that same call. Both
 * failure paths store the error before Complete changes the status, because resumed waiters
 * rethrow it immediately.
 */
#include "platform/async/Task.h"

namespace Platform::Detail {

TaskCoreBase::~TaskCoreBase() {
    // Cancelled tasks are never reported here, and awaiting a task already counts as observing it.
    if (_status == TaskStatus::Faulted && !_observed) {
        ReportFailure(FailureKind::Unobserved, Name(), _error);
    }
}

std::string_view ReadableTaskName(std::string_view signature) noexcept {
    constexpr std::string_view ClangAnonymous = "(anonymous namespace)";
    size_t start = 0;
    size_t end = signature.size();
    int depth = 0;
    for (size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        // Spaces inside template arguments must not move the start: "Task<A, B> Foo::Run(int)"
        // gives start 11, end 19.
        if (c == '<') {
            ++depth;
        } else if (c == '>' && depth > 0) {
            --depth;
        } else if (depth == 0 && c == '(') {
            if (signature.substr(i, ClangAnonymous.size()) == ClangAnonymous) {
                // Stops on the closing parenthesis; the loop's increment then steps past it.
                i += ClangAnonymous.size() - 1;
                continue;
            }
            end = i; // the parameters (and a lambda's own part after them)
            break;
        } else if (depth == 0 && c == ' ') {
            start = i + 1; // after the return type
        }
    }
    if (start >= end) {
        return signature;
    }
    return signature.substr(start, end - start);
}

std::string_view TaskCoreBase::Name() const noexcept {
    if (!_name.empty()) {
        return _name;
    }
    return _autoName != nullptr ? ReadableTaskName(_autoName) : std::string_view("<task>");
}

void TaskCoreBase::ReleaseProducer() noexcept {
    // With two producers, the first release leaves 1 and does nothing; the second reaches 0 and
    // cancels.
    if (--_producers == 0 && IsPending()) {
        TrySetCanceled();
    }
}

bool TaskCoreBase::TrySetException(std::exception_ptr error) noexcept {
    if (!IsPending()) {
        return false;
    }
    // Rethrowing a null exception_ptr is undefined, so a faulted task must hold a real one.
    if (!error) {
        error = std::make_exception_ptr(InvalidOperationException("A task was failed without an exception."));
    }
    _error = std::move(error);
    Complete(TaskStatus::Faulted);
    return true;
}

bool TaskCoreBase::TrySetCanceled(std::exception_ptr error) noexcept {
    if (!IsPending()) {
        return false;
    }
    _error = error ? std::move(error) : std::make_exception_ptr(OperationCanceledException());
    Complete(TaskStatus::Canceled);
    return true;
}

void TaskCoreBase::Complete(TaskStatus status) noexcept {
    _status = status;
    // A resumed waiter may drop the last outside reference while the loop still uses _waiters.
    AddRef();
    // Each node is unlinked before it runs, since resuming may destroy it.
    while (ListNode* node = _waiters.PopFront()) {
        static_cast<Continuation*>(node)->Invoke();
    }
    Release();
}

} // namespace Platform::Detail
