#pragma once

#include <chrono>

namespace Platform {

// Waits so that frames come at the target rate (windowed only; headless runs never wait).
// Sleeps most of the remaining time and spins the last fraction of a millisecond.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Waits until one frame at `framesPerSecond` has passed since the previous call (the first
    // call returns at once). A rate <= 0 does not wait. If the frame ran late by more than a
    // frame, the schedule restarts from now instead of rushing to catch up.
    void WaitForNextFrame(int framesPerSecond);
    void Reset() noexcept { _started = false; }
    // Duration of the last frame including the wait, seconds.
    double LastFrameSeconds() const noexcept { return _lastFrame; }

private:
    bool _started = false;
    Clock::time_point _next{};
    Clock::time_point _previous{};
    double _lastFrame = 0.0;
};

} // namespace Platform
