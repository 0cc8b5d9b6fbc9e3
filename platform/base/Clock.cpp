/*
 * Builds DateTime and TimeSpan values in 100 ns ticks, from the machine's clocks or from counters
 * that a test sets. Zone conversion sits in the base class and rests on LocalOffsetAt alone, so
 * both clocks share it. Wall time and uptime come from separate sources, which lets one jump
 * without the other.
 */
#include "platform/base/Clock.h"

#include "platform/base/Exceptions.h"

#include <ctime>

namespace Platform {

DateTime IClock::ToLocal(DateTime utc) const { return DateTime::SpecifyKind(utc + LocalOffsetAt(utc), DateTimeKind::Local); }

// For a zone going from -5 h to -4 h at 07:00 UTC, local 03:30 first reads -5 h and guesses 08:30
// UTC. The offset there is -4 h, which gives 07:30 UTC.
DateTime IClock::ToUtc(DateTime local) const {
    // The offset at the instant itself: try the offset at local-as-UTC, then correct once.
    const DateTime guess = DateTime::SpecifyKind(local - LocalOffsetAt(DateTime::SpecifyKind(local, DateTimeKind::Utc)), DateTimeKind::Utc);
    return DateTime::SpecifyKind(local - LocalOffsetAt(guess), DateTimeKind::Utc);
}

IClock& IClock::Current() {
    if (IClock* installed = ServiceSlot<IClock>::Get()) {
        return *installed;
    }
    // Built on the first call that finds no installed clock, so its Uptime counts from that call.
    static SystemClock system; // immutable after construction
    return system;
}

SystemClock::SystemClock() : _start(std::chrono::steady_clock::now()) {}

DateTime SystemClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemClock::LocalOffsetAt(DateTime utc) const {
    const std::time_t seconds = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    // When the C library cannot convert the instant, local time falls back to UTC.
    if (!localtime_r(&seconds, &local)) {
        return TimeSpan::Zero();
    }
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

TimeSpan SystemClock::Uptime() const {
    const auto elapsed = std::chrono::steady_clock::now() - _start;
    return TimeSpan(std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(elapsed).count());
}

FakeClock::FakeClock(DateTime utcNow, TimeSpan localOffset) : _utcTicks(utcNow.Ticks()), _offsetTicks(localOffset.Ticks()) {
    // Local 12:00 with an offset of +2 h is stored as 10:00 UTC; other kinds are taken as UTC
    // already.
    if (utcNow.Kind() == DateTimeKind::Local) {
        _utcTicks = (utcNow - localOffset).Ticks();
    }
}

DateTime FakeClock::UtcNow() const { return DateTime(_utcTicks.load(), DateTimeKind::Utc); }

TimeSpan FakeClock::LocalOffsetAt(DateTime) const { return TimeSpan(_offsetTicks.load()); }

TimeSpan FakeClock::Uptime() const { return TimeSpan(_uptimeTicks.load()); }

void FakeClock::Set(DateTime now) {
    if (now.Kind() == DateTimeKind::Local) {
        now = now - TimeSpan(_offsetTicks.load());
    }
    _utcTicks = now.Ticks();
}

void FakeClock::Advance(TimeSpan span) {
    if (span < TimeSpan::Zero()) {
        throw ArgumentException("FakeClock.Advance takes a non-negative span; use Jump to move the wall clock back.");
    }
    // Add throws when the date leaves the supported range, and uptime is then still unchanged.
    _utcTicks = UtcNow().Add(span).Ticks();
    _uptimeTicks = (Uptime() + span).Ticks();
}

void FakeClock::Jump(TimeSpan span) { _utcTicks = UtcNow().Add(span).Ticks(); }

void FakeClock::SetLocalOffset(TimeSpan offset) { _offsetTicks = offset.Ticks(); }

} // namespace Platform
