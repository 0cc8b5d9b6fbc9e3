/*
 * Runs a callback once a task completes, for tasks that nobody awaits. WatchTask calls it directly
 * when the task is already complete, and otherwise hands it to a heap-allocated TaskWatch that
 * waits on the task. ReportForgotten reports an outcome of Faulted or Canceled.
 */
#include "platform/async/Forget.h"

namespace Platform::Detail {
namespace {

// Watches one forgotten task; deletes itself when the task completes.
class TaskWatch final : public Continuation {
public:
    TaskWatch(RefPtr<TaskCoreBase> core, std::function<void(TaskCoreBase&)> onEnd) : _core(std::move(core)), _onEnd(std::move(onEnd)) {
        invoke = &OnEnd;
    }
    void Start() { _core->AddWaiter(this); }

private:
    static void OnEnd(Continuation* continuation) noexcept {
        auto* self = static_cast<TaskWatch*>(continuation);
        RefPtr<TaskCoreBase> core = std::move(self->_core);
        std::function<void(TaskCoreBase&)> onEnd = std::move(self->_onEnd);
        // Both members are moved to locals first, since the watch is gone after this; the local
        // reference keeps the core alive while the callback uses it.
        delete self;
        try {
            onEnd(*core);
        } catch (...) {
            ReportFailure(FailureKind::Handler, "forgotten task handler", std::current_exception());
        }
    }

    RefPtr<TaskCoreBase> _core;
    std::function<void(TaskCoreBase&)> _onEnd;
};

} // namespace

void WatchTask(RefPtr<TaskCoreBase> core, std::function<void(TaskCoreBase&)> onEnd) {
    core->MarkObserved();
    if (core->IsCompleted()) {
        onEnd(*core);
        return;
    }
    (new TaskWatch(std::move(core), std::move(onEnd)))->Start();
}

void ReportForgotten(TaskCoreBase& core) noexcept {
    if (core.Status() == TaskStatus::Faulted || core.Status() == TaskStatus::Canceled) {
        ReportFailure(FailureKind::Forgotten, core.Name(), core.Error());
    }
}

} // namespace Platform::Detail
