/*
 * Runs a timed loop that measures real frame durations and sets the scheduler's target frame rate
 * from their average. The loop waits one interval first, so the target stays untouched until the
 * first measurement ends. Cancellation surfaces as an exception from one of the waits and ends the
 * loop.
 */
#include "core/startup/DynamicFrameRateAdjuster.h"

#include "platform/async/Scheduler.h"
#include "platform/async/Waits.h"

#include <limits>
#include <utility>

namespace Veltrane::Core::Utility {

void DynamicFrameRateAdjuster::StartPerformanceMonitoring(Platform::CancellationToken lifetime) {
    _life.StartTask(MonitorLoop(std::move(lifetime)));
}

Platform::Task<> DynamicFrameRateAdjuster::MonitorLoop(Platform::CancellationToken lifetime) {
    for (;;) {
        co_await Platform::Delay(_checkInterval, Platform::Clock::Unscaled, lifetime);
        if (!_isAdjusting) {
            _isAdjusting = true;
            try {
                co_await AdjustFrameRate(lifetime);
            } catch (...) {
                // Cleared on the way out as well, or IsAdjusting would stay true after a cancelled
                // measurement.
                _isAdjusting = false;
                throw;
            }
            _isAdjusting = false;
        }
    }
}

Platform::Task<> DynamicFrameRateAdjuster::AdjustFrameRate(Platform::CancellationToken lifetime) {
    Platform::Scheduler& scheduler = Platform::Scheduler::Get();
    double total = 0;
    for (int i = 0; i < _frameSampleCount; ++i) {
        const double before = scheduler.UnscaledTime();
        co_await Platform::NextFrame(lifetime);
        total += scheduler.UnscaledTime() - before;
    }
    const double average = total / _frameSampleCount;
    // 100 frames in 2 s average 0.02 s, which is 50 frames per second and picks 45. A clock that
    // did not advance counts as infinitely fast and picks 60.
    const double measured = average > 0 ? 1.0 / average : std::numeric_limits<double>::infinity();
    const int choice = ChooseFrameRate(measured);
    if (scheduler.TargetFrameRate() != choice) {
        scheduler.SetTargetFrameRate(choice);
    }
}

int DynamicFrameRateAdjuster::ChooseFrameRate(double measuredRate) const {
    if (measuredRate >= 55) {
        return _highPerformanceFPS;
    }
    if (measuredRate >= 40) {
        return _mediumPerformanceFPS;
    }
    return _lowPerformanceFPS;
}

} // namespace Veltrane::Core::Utility
