#include "platform/async/Task.h"

namespace Platform::Detail {

TaskCoreBase::~TaskCoreBase() {
    if (_status == TaskStatus::Faulted && !_observed) {
        ReportFailure(FailureKind::Unobserved, Name(), _error);
    }
}

std::string_view TaskCoreBase::Name() const noexcept {
    if (!_name.empty()) {
        return _name;
    }
    return _autoName != nullptr ? std::string_view(_autoName) : std::string_view("<task>");
}

void TaskCoreBase::ReleaseProducer() noexcept {
    if (--_producers == 0 && IsPending()) {
        TrySetCanceled();
    }
}

bool TaskCoreBase::TrySetException(std::exception_ptr error) noexcept {
    if (!IsPending()) {
        return false;
    }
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
    AddRef();
    while (ListNode* node = _waiters.PopFront()) {
        static_cast<Continuation*>(node)->Invoke();
    }
    Release();
}

} // namespace Platform::Detail
