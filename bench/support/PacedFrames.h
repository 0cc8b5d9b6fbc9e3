#pragma once

#include "platform/async/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Bench {

// One whole frame in the order the frame loop runs the phases.
inline void Frame(Platform::Scheduler& scheduler) {
    scheduler.BeginFrame(1.0 / 60.0);
    scheduler.RunUpdate();
    scheduler.RunContinuations();
    scheduler.RunLateUpdate();
    scheduler.RunEndOfFrame();
}

// Frames paced at 60 per second for at most `seconds`, ending early once `done()` holds after a
// frame; the longest frame's work in milliseconds.
template <class Done>
double LongestFrameMs(Platform::Scheduler& scheduler, double seconds, Done done) {
    using Steady = std::chrono::steady_clock;
    constexpr auto framePeriod = std::chrono::microseconds(16667);
    double longest = 0;
    const auto end = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
    auto next = Steady::now();
    while (Steady::now() < end) {
        const auto start = Steady::now();
        Frame(scheduler);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Steady::now() - start).count());
        if (done()) {
            break;
        }
        next += framePeriod;
        std::this_thread::sleep_until(next);
    }
    return longest;
}

} // namespace Bench
