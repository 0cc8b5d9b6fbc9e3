#pragma once

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

#include <exception>
#include <functional>
#include <utility>

namespace Platform {
namespace Detail {

// Calls `onEnd` when `core` completes (at once if it has), then forgets it.
void WatchTask(RefPtr<TaskCoreBase> core, std::function<void(TaskCoreBase&)> onEnd);
// Logs a failed forgotten task by name (Error; a cancellation quietly, at Debug).
void ReportForgotten(TaskCoreBase& core) noexcept;

} // namespace Detail

// Lets a task run without awaiting it. Its failure is logged with the task's name (a
// cancellation quietly, at Debug) and reported to the scheduler's failure observer.
template <class T>
void Forget(const Task<T>& task) {
    if (!task.IsValid()) {
        return;
    }
    Detail::WatchTask(Detail::RefPtr<Detail::TaskCoreBase>(task.Core()), [](Detail::TaskCoreBase& core) { Detail::ReportForgotten(core); });
}

// The same, and a failure or cancellation also ends `owner` with it, so whoever awaits the owner
// does not hang. A success leaves the owner alone (the task completes it itself).
template <class T, class U>
void Forget(const Task<T>& task, TaskCompletionSource<U> owner) {
    if (!task.IsValid()) {
        return;
    }
    Detail::WatchTask(Detail::RefPtr<Detail::TaskCoreBase>(task.Core()), [owner = std::move(owner)](Detail::TaskCoreBase& core) mutable {
        Detail::ReportForgotten(core);
        if (core.Status() == TaskStatus::Faulted) {
            owner.TrySetException(core.Error());
        } else if (core.Status() == TaskStatus::Canceled) {
            owner.TrySetCanceled(core.Error());
        }
    });
}

// The same, completing `owner` with `fallback` instead of the failure.
template <class T, class U, class V>
requires(!std::is_void_v<U>) void Forget(const Task<T>& task, TaskCompletionSource<U> owner, V fallback) {
    if (!task.IsValid()) {
        return;
    }
    Detail::WatchTask(Detail::RefPtr<Detail::TaskCoreBase>(task.Core()),
                      [owner = std::move(owner), fallback = std::move(fallback)](Detail::TaskCoreBase& core) mutable {
                          Detail::ReportForgotten(core);
                          if (core.Status() != TaskStatus::Succeeded) {
                              owner.TrySetResult(std::move(fallback));
                          }
                      });
}

} // namespace Platform
