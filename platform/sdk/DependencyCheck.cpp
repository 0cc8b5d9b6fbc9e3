/*
 * Asks the script for the outcome of a dependency check and delivers it to the caller's callback
 * after the planned latency, recording both the request and the result.
 */
#include "platform/sdk/DependencyCheck.h"

namespace Platform {

void DependencyCheck::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    _context.records.Record("dependencies.check");
    const SdkPlan plan = _context.script.Next({"dependencies", "check", "available", "unavailable", {}});
    // The callback is dropped here and never runs.
    if (plan.outcome == "hang") {
        return;
    }
    const DependencyStatus status = plan.outcome == "unavailable" ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
    WeakRef<DependencyCheck> self = _life.Weak(this);
    _context.answers.After(plan.latency, [self, status, answer = std::move(answer)] {
        // If the check object is gone by then, the caller's callback is not run either.
        if (!self) {
            return;
        }
        self->_context.records.Record("dependencies.checked",
                                      {{"status", status == DependencyStatus::Available ? "available" : "unavailable"}});
        if (answer) {
            answer(status);
        }
    });
}

} // namespace Platform
