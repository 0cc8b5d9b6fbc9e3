/*
 * Builds durations from fractional units and does checked arithmetic on a signed 64-bit tick
 * count. The unit factories and the scaling operators go through FromDouble, which rounds and
 * checks the range, while sums, differences and negation stay in exact integers. Results that do
 * not fit throw instead of wrapping.
 */
#include "platform/base/TimeSpan.h"

#include "platform/base/Exceptions.h"

#include <cmath>

namespace Platform {

namespace {

TimeSpan FromDouble(double value, int64_t scale) {
    // Halves round away from zero: 5 ticks times 0.5 is 2.5 and becomes 3.
    double ticks = std::round(value * static_cast<double>(scale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(ticks > -9223372036854775808.0 && ticks < 9223372036854775808.0)) {
        // NaN lands here too, because it fails both comparisons and the test is negated.
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

} // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromDouble(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromDouble(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromDouble(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromDouble(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromDouble(milliseconds, TicksPerMillisecond); }

TimeSpan TimeSpan::Duration() const {
    // The minimum, -2^63, has no positive counterpart in int64_t, so negating it would overflow.
    if (_ticks == std::numeric_limits<int64_t>::min()) {
        throw OverflowException("The duration cannot be returned for TimeSpan.MinValue.");
    }
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t result = 0;
    if (__builtin_add_overflow(_ticks, other._ticks, &result)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t result = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &result)) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-() const {
    if (_ticks == std::numeric_limits<int64_t>::min()) {
        throw OverflowException("Negating the minimum value of a TimeSpan is invalid.");
    }
    return TimeSpan(-_ticks);
}

// The scale is 1 because the value is already in ticks. Counts beyond 2^53 can lose their lowest
// digits in the conversion to double.
TimeSpan TimeSpan::operator*(double factor) const { return FromDouble(static_cast<double>(_ticks) * factor, 1); }

// A zero divisor gives infinity or NaN, which FromDouble turns into OverflowException.
TimeSpan TimeSpan::operator/(double divisor) const { return FromDouble(static_cast<double>(_ticks) / divisor, 1); }

} // namespace Platform
