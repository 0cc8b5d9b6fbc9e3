#include "platform/base/KillPoint.h"

#include <csignal>
#include <unistd.h>

namespace Platform {
namespace {

// Written before the switch is turned on and only read afterwards.
std::string& ArmedName() {
    static std::string name;
    return name;
}

} // namespace

namespace Detail {

bool IsArmedKillPoint(std::string_view name) noexcept { return name == ArmedName(); }

void KillAtPoint(std::string_view name) noexcept {
    // One unbuffered line, so a test can tell the kill came from the point and not from outside.
    std::string line = "mossgate: killed at kill point " + std::string(name) + "\n";
    ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    (void)written;
    ::raise(SIGKILL);
    ::_exit(137); // not reached: SIGKILL cannot be caught
}

} // namespace Detail

void KillPoints::Arm(std::string name) {
    Detail::killPointArmed.store(false, std::memory_order_relaxed);
    ArmedName() = std::move(name);
    Detail::killPointArmed.store(!ArmedName().empty(), std::memory_order_release);
}

} // namespace Platform
