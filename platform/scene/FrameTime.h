#pragma once

#include <cstdint>

namespace Platform {

// The clocks of the frame loop, read through Engine::Time(). All in seconds.
//  - scaled time: the game clock (time scale, fixed at 1, and each step capped at MaximumDeltaTime);
//  - unscaled time: the same without the cap;
//  - real time: since the engine started; also runs while the app is suspended.
// Scaled and unscaled time stop while the app is suspended. Headless, every frame is exactly one
// step of virtual time and real time is virtual too.
class FrameTime {
public:
    // Number of the frame being run (1 in the first frame); 0 before the first frame.
    int64_t FrameCount() const noexcept { return _frameCount; }
    double DeltaTime() const noexcept { return _deltaTime; }
    double Time() const noexcept { return _time; }
    double UnscaledDeltaTime() const noexcept { return _unscaledDeltaTime; }
    double UnscaledTime() const noexcept { return _unscaledTime; }
    double RealtimeSinceStartup() const noexcept { return _realtime; }
    // The engine's time scale; the game never changes it.
    double TimeScale() const noexcept { return 1.0; }
    // Longest scaled step of one frame (a long stall does not make the game jump further).
    static constexpr double MaximumDeltaTime = 1.0 / 3.0;

private:
    friend class Engine;
    int64_t _frameCount = 0;
    double _deltaTime = 0;
    double _time = 0;
    double _unscaledDeltaTime = 0;
    double _unscaledTime = 0;
    double _realtime = 0;
};

} // namespace Platform
