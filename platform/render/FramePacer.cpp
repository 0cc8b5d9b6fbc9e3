/*
 * Keeps frames on a schedule of deadlines one period apart. Each deadline is added to the previous
 * one, so a slightly late frame shortens the next wait and the average rate holds.
 */
#include "platform/render/FramePacer.h"

#include <thread>

namespace Platform {

void FramePacer::WaitForNextFrame(int framesPerSecond) {
    Clock::time_point now = Clock::now();
    if (!_started) {
        _started = true;
        _previous = now;
        _next = now;
    }
    if (framesPerSecond > 0) {
        auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
        _next += period;
        // With a 20 ms period, a deadline 10 ms past is kept and returns at once; one 30 ms past
        // is replaced by now plus 20 ms.
        if (_next < now - period) {
            // Far behind (a stall, a breakpoint): start the schedule again.
            _next = now + period;
        }
        auto spinMargin = std::chrono::microseconds(500);
        while (true) {
            now = Clock::now();
            if (now >= _next) {
                break;
            }
            if (_next - now > spinMargin) {
                std::this_thread::sleep_for(_next - now - spinMargin);
            } else {
                std::this_thread::yield();
            }
        }
    }
    _lastFrame = std::chrono::duration<double>(now - _previous).count();
    _previous = now;
}

} // namespace Platform
