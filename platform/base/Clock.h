#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/ServiceSlot.h"
#include "platform/base/TimeSpan.h"

#include <atomic>
#include <chrono>

namespace Platform {

// The device clock. Every read of "now" in the game goes through the clock of the run
// (IClock::Current()), so tests can swap in a FakeClock. Wall time may jump (the user moves
// the device clock); Uptime is monotonic and is what real-time spans should be measured with.
class IClock {
public:
    virtual ~IClock() = default;

    // Wall time, kind Utc.
    virtual DateTime UtcNow() const = 0;
    // Local zone offset from UTC at the given UTC instant (summer time included).
    virtual TimeSpan LocalOffsetAt(DateTime utc) const = 0;
    // Monotonic time since the clock started; never goes backwards.
    virtual TimeSpan Uptime() const = 0;

    TimeSpan LocalOffset() const { return LocalOffsetAt(UtcNow()); }
    // Wall time in the local zone, kind Local.
    DateTime LocalNow() const { return ToLocal(UtcNow()); }
    // Local midnight of today, kind Local.
    DateTime LocalToday() const { return LocalNow().Date(); }
    // The next local midnight after now, kind Local.
    DateTime NextLocalMidnight() const { return LocalToday().AddDays(1); }
    // Time left until the next local midnight.
    TimeSpan UntilNextLocalMidnight() const { return NextLocalMidnight() - LocalNow(); }

    // Conversions between UTC and local wall times with this clock's zone (kinds set).
    DateTime ToLocal(DateTime utc) const;
    DateTime ToUtc(DateTime local) const;

    // The installed clock, or the system clock when none is installed.
    static IClock& Current();
    using Scope = ServiceSlot<IClock>::Scope;
};

// The machine's clock and time zone (the TZ environment, as the C library reads it).
class SystemClock final : public IClock {
public:
    SystemClock();
    DateTime UtcNow() const override;
    TimeSpan LocalOffsetAt(DateTime utc) const override;
    TimeSpan Uptime() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

// A clock that tests drive. Starts at 2024-01-01 12:00:00 UTC, zone offset 0, uptime 0.
// Safe to read from other threads while the test thread drives it.
class FakeClock final : public IClock {
public:
    FakeClock() : FakeClock(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc)) {}
    explicit FakeClock(DateTime utcNow, TimeSpan localOffset = TimeSpan::Zero());

    DateTime UtcNow() const override;
    TimeSpan LocalOffsetAt(DateTime utc) const override;
    TimeSpan Uptime() const override;

    // Sets the wall time (a Local value is taken in this clock's zone); uptime is untouched.
    void Set(DateTime now);
    // Time passes: wall time and uptime move forward together. A negative span throws
    // ArgumentException (time does not run backwards; use Jump for a moved device clock).
    void Advance(TimeSpan span);
    // The device clock is moved (either way); uptime is untouched.
    void Jump(TimeSpan span);
    // The zone changes (travel, summer time).
    void SetLocalOffset(TimeSpan offset);

private:
    std::atomic<int64_t> _utcTicks;
    std::atomic<int64_t> _offsetTicks;
    std::atomic<int64_t> _uptimeTicks{0};
};

// A span measured on a wall clock that may have moved backwards, clamped at zero.
inline TimeSpan ClampNonNegative(TimeSpan span) { return span < TimeSpan::Zero() ? TimeSpan::Zero() : span; }

} // namespace Platform
