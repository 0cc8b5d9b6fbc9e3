#pragma once

#include "platform/async/Task.h"

#include <exception>
#include <utility>

namespace Platform {

// The producer side of a task. The first completion wins; later TrySet* calls return false and
// change nothing. Waiters resume synchronously inside the completing call, in the order they
// awaited (so change your own state before completing). Copies share one task. When the last
// copy is destroyed without completing, the task is cancelled, so no waiter hangs on a source
// nobody can complete.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _core(Detail::RefPtr<Detail::TaskCore<T>>::Adopt(new Detail::TaskCore<T>())) { _core->AddProducer(); }
    TaskCompletionSource(const TaskCompletionSource& other) noexcept : _core(other._core) { _core->AddProducer(); }
    TaskCompletionSource(TaskCompletionSource&& other) noexcept : _core(other._core) { _core->AddProducer(); }
    TaskCompletionSource& operator=(const TaskCompletionSource& other) noexcept {
        TaskCompletionSource copy(other);
        std::swap(_core, copy._core);
        return *this;
    }
    ~TaskCompletionSource() { _core->ReleaseProducer(); }

    Task<T> GetTask() const noexcept { return Task<T>(_core); }

    template <class U = T>
    requires(!std::is_void_v<T>) bool TrySetResult(U&& value) { return _core->TrySetResult(std::forward<U>(value)); }
    bool TrySetResult() noexcept requires std::is_void_v<T> { return _core->TrySetResult(); }
    bool TrySetException(std::exception_ptr error) noexcept { return _core->TrySetException(std::move(error)); }
    template <class E>
    requires std::is_base_of_v<std::exception, std::decay_t<E>>
    bool TrySetException(E&& error) { return TrySetException(std::make_exception_ptr(std::forward<E>(error))); }
    // Completes with OperationCanceledException (or `error`).
    bool TrySetCanceled(std::exception_ptr error = nullptr) noexcept { return _core->TrySetCanceled(std::move(error)); }

    TaskStatus Status() const noexcept { return _core->Status(); }
    bool IsCompleted() const noexcept { return _core->IsCompleted(); }

    bool operator==(const TaskCompletionSource& other) const noexcept { return _core == other._core; }

private:
    Detail::RefPtr<Detail::TaskCore<T>> _core;
};

} // namespace Platform
