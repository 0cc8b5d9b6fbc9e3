#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace Platform {

namespace Detail {
// Set once, before the run starts (--kill-at), and read on every pass of a kill point.
inline std::atomic<bool> killPointArmed{false};
[[noreturn]] void KillAtPoint(std::string_view name) noexcept;
bool IsArmedKillPoint(std::string_view name) noexcept;
} // namespace Detail

// A named moment of the code where a no-loss test may kill the process, as a phone's system
// does: with `--kill-at NAME` the process SIGKILLs itself the first time it passes
// KillPoint("NAME"); nothing after it runs (no quit, no flush). Without the option a kill point
// costs one branch.
inline void KillPoint(std::string_view name) noexcept {
    if (Detail::killPointArmed.load(std::memory_order_relaxed)) [[unlikely]] {
        if (Detail::IsArmedKillPoint(name)) {
            Detail::KillAtPoint(name);
        }
    }
}

// The process-wide switch behind --kill-at (a property of the process, like its signal
// handlers). An empty name disarms it.
struct KillPoints {
    static void Arm(std::string name);
    static void Disarm() { Arm({}); }
    static bool IsArmed() noexcept { return Detail::killPointArmed.load(std::memory_order_relaxed); }
};

} // namespace Platform
