#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

namespace Platform {
namespace Detail {

template <class F>
struct WorkerResult {
    using Type = std::invoke_result_t<F>;
};
template <class F>
requires std::invocable<F, std::stop_token>
struct WorkerResult<F> {
    using Type = std::invoke_result_t<F, std::stop_token>;
};

template <class R, class F>
class WorkJob final : public WorkItem {
public:
    WorkJob(F fn, RefPtr<TaskCore<R>> core) : _fn(std::move(fn)), _core(std::move(core)) { _core->AddProducer(); }
    ~WorkJob() override { _core->ReleaseProducer(); }

    void Execute(std::stop_token stop) noexcept override {
        try {
            if constexpr (std::is_void_v<R>) {
                Call(stop);
            } else {
                _value.emplace(Call(stop));
            }
        } catch (...) {
            _error = std::current_exception();
        }
    }
    void Complete() noexcept override {
        if (_error) {
            _core->TrySetException(std::move(_error));
            return;
        }
        if constexpr (std::is_void_v<R>) {
            _core->TrySetResult();
        } else {
            try {
                _core->TrySetResult(std::move(*_value));
            } catch (...) {
                _core->TrySetException(std::current_exception());
            }
        }
    }

private:
    decltype(auto) Call(std::stop_token stop) {
        if constexpr (std::invocable<F, std::stop_token>) {
            return _fn(std::move(stop));
        } else {
            (void)stop;
            return _fn();
        }
    }

    F _fn;
    RefPtr<TaskCore<R>> _core;
    std::conditional_t<std::is_void_v<R>, char, std::optional<std::conditional_t<std::is_void_v<R>, char, R>>> _value{};
    std::exception_ptr _error;
};

} // namespace Detail

// Runs `fn` on a worker thread of the current scheduler; the task completes on the main thread
// (in a continuation phase) with its result or exception. `fn` may take a std::stop_token, which
// is stopped at shutdown. `fn` must not touch game state: hand results back through the task or
// Post(). With a token the task ends with cancellation as soon as it is cancelled (the job's own
// result is then dropped).
template <class F>
auto RunOnWorker(F fn, CancellationToken token = {}) -> Task<typename Detail::WorkerResult<F>::Type> {
    using R = typename Detail::WorkerResult<F>::Type;
    Scheduler& scheduler = Scheduler::Get();
    auto core = Detail::RefPtr<Detail::TaskCore<R>>::Adopt(new Detail::TaskCore<R>());
    Task<R> task(core);
    scheduler.EnqueueWork(std::make_unique<Detail::WorkJob<R, F>>(std::move(fn), std::move(core)));
    if (token.CanBeCanceled()) {
        return task.WithCancellation(std::move(token));
    }
    return task;
}

// Queues `action` on the current scheduler's main-thread queue (drained in the next continuation
// phase). From other threads use a MainThreadDispatcher taken on the main thread.
inline void Post(std::function<void()> action) { Scheduler::Get().Post(std::move(action)); }

} // namespace Platform
