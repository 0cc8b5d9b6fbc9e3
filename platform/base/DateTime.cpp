/*
 * Maps calendar fields to a single tick count and back, and builds date arithmetic and text on
 * that mapping. Fields are validated and turned into ticks by TicksOfDate and TicksOfTime; GetDate
 * goes the other way. The two civil-date helpers count days from 1970 while ticks count from year
 * 1, so DaysTo1970 is added or subtracted wherever they meet. Values built from ticks pass a range
 * check, and the divisions and digit writing rely on ticks never being negative.
 */
#include "platform/base/DateTime.h"

#include "platform/base/Exceptions.h"

#include <cmath>

namespace Platform {

namespace {

constexpr int64_t DaysTo1970 = 719'162; // 0001-01-01 .. 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (exact for every year we accept).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of its year.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so a negative year is shifted first to land in the right
    // 400-year block.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0, 31,
    // 61 and so on.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year block has 146,097 days, and 719,468 days separate 0000-03-01 from 1970-01-01. For
    // 1970-01-01 the year is 1969, era 4, day 135,080 of the era: 584,388 + 135,080 - 719,468 = 0.
    return era * 146'097 + doe - 719'468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year blocks.
void CivilFromDays(int64_t z, int32_t& year, int32_t& month, int32_t& day) {
    z += 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t doe = z - era * 146'097;
    // Leap days are taken out before dividing by 365, otherwise the last days of a block would
    // spill into a year too many. For the final day, 146,096 - 100 + 4 - 1 = 145,999, which gives
    // year 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    // Months 0 to 9 are March to December; 10 and 11 are January and February, for which the next
    // line adds back the year that was borrowed.
    month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int32_t>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t TicksOfDate(int32_t year, int32_t month, int32_t day) {
    // The month is tested before DaysInMonth is called, since that method throws its own error for
    // a bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    return (DaysFromCivil(year, month, day) + DaysTo1970) * TimeSpan::TicksPerDay;
}

int64_t TicksOfTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw ArgumentOutOfRangeException("Hour, Minute, Second and Millisecond parameters describe an un-representable DateTime.");
    }
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

void CheckTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
    }
}

// Fills from the right, so 7 in width 2 becomes 07. The value must not be negative, and digits
// beyond the width are lost. Returns the position after the field; no terminator is written.
char* WriteDigits(char* out, int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// "HH:mm:ss".
char* WriteTimeOfDay(char* out, const DateTime& value) {
    out = WriteDigits(out, value.Hour(), 2);
    *out++ = ':';
    out = WriteDigits(out, value.Minute(), 2);
    *out++ = ':';
    return WriteDigits(out, value.Second(), 2);
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind) : _ticks(TicksOfDate(year, month, day)), _kind(kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second, DateTimeKind kind)
    : _ticks(TicksOfDate(year, month, day) + TicksOfTime(hour, minute, second, 0)), _kind(kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second, int32_t millisecond,
                   DateTimeKind kind)
    : _ticks(TicksOfDate(year, month, day) + TicksOfTime(hour, minute, second, millisecond)), _kind(kind) {}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checked before the multiplication below, which could otherwise overflow for large inputs.
    if (seconds < minSeconds || seconds > maxSeconds) {
        throw ArgumentOutOfRangeException("Valid values are between -62135596800 and 253402300799, inclusive.");
    }
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    constexpr int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMs || milliseconds > maxMs) {
        throw ArgumentOutOfRangeException("Valid values are between -62135596800000 and 253402300799999, inclusive.");
    }
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

namespace {
// Plain division rounds toward zero, which would put the last tick before 1970 in second 0. Here
// -1 / 10,000,000 gives -1, so times before the epoch round to the past.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}
} // namespace

int64_t DateTime::ToUnixSeconds() const { return FloorDiv(_ticks - UnixEpochTicks, TimeSpan::TicksPerSecond); }

int64_t DateTime::ToUnixMilliseconds() const { return FloorDiv(_ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond); }

bool DateTime::IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("Month must be between one and twelve.");
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void DateTime::GetDate(int32_t& year, int32_t& month, int32_t& day) const {
    CivilFromDays(_ticks / TimeSpan::TicksPerDay - DaysTo1970, year, month, day);
}

int32_t DateTime::Year() const {
    int32_t y, m, d;
    GetDate(y, m, d);
    return y;
}

int32_t DateTime::Month() const {
    int32_t y, m, d;
    GetDate(y, m, d);
    return m;
}

int32_t DateTime::Day() const {
    int32_t y, m, d;
    GetDate(y, m, d);
    return d;
}

int32_t DateTime::DayOfYear() const {
    int32_t y, m, d;
    GetDate(y, m, d);
    // Subtracts the day number of January 1 and counts from one, so February 1 is 31 + 1 = 32.
    return static_cast<int32_t>(_ticks / TimeSpan::TicksPerDay - (DaysFromCivil(y, 1, 1) + DaysTo1970)) + 1;
}

// Day 0 plus 1 gives 1, which is Monday in an enum that starts with Sunday at 0. For 1970-01-01,
// 719,163 % 7 = 4, a Thursday.
Platform::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Platform::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t result = 0;
    if (__builtin_add_overflow(_ticks, ticks, &result)) {
        // The wrapped sum is meaningless, so -1 is passed to raise the same exception as any other
        // result out of range.
        CheckTicks(-1);
    }
    CheckTicks(result);
    return DateTime(result, _kind);
}

namespace {
DateTime AddScaled(const DateTime& value, double amount, int64_t scale) {
    // Rounds to the nearest whole tick, so 0.00006 ms, or 0.6 ticks, becomes 1.
    const double ticks = std::round(amount * static_cast<double>(scale));
    // Written as a negated range test so that NaN fails it too. It must precede the cast, which is
    // undefined for a double that does not fit int64_t.
    if (!(ticks > -static_cast<double>(DateTime::MaxTicks) - 1 && ticks < static_cast<double>(DateTime::MaxTicks) + 1)) {
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
    }
    return value.AddTicks(static_cast<int64_t>(ticks));
}
} // namespace

DateTime DateTime::AddMilliseconds(double milliseconds) const { return AddScaled(*this, milliseconds, TimeSpan::TicksPerMillisecond); }
DateTime DateTime::AddSeconds(double seconds) const { return AddScaled(*this, seconds, TimeSpan::TicksPerSecond); }
DateTime DateTime::AddMinutes(double minutes) const { return AddScaled(*this, minutes, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddHours(double hours) const { return AddScaled(*this, hours, TimeSpan::TicksPerHour); }
DateTime DateTime::AddDays(double days) const { return AddScaled(*this, days, TimeSpan::TicksPerDay); }

DateTime DateTime::AddMonths(int32_t months) const {
    if (months < -120'000 || months > 120'000) {
        throw ArgumentOutOfRangeException("Months value must be between +/-120000.");
    }
    int32_t y, m, d;
    GetDate(y, m, d);
    // Months are counted from zero here. January minus one month gives index -1; the year
    // expression rounds down to -1 and the month expression wraps to 12, so the result is December
    // of the year before.
    const int32_t index = m - 1 + months;
    int32_t year = y + (index >= 0 ? index / 12 : (index - 11) / 12);
    int32_t month = ((index % 12) + 12) % 12 + 1;
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
    }
    const int32_t maxDay = DaysInMonth(year, month);
    // The time of day is carried over. Because the day is clamped, adding and then subtracting a
    // month may not return to the start: January 31, 2024 goes to February 29 and back to January
    // 29.
    return DateTime(TicksOfDate(year, month, d < maxDay ? d : maxDay) + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int32_t years) const {
    // This bound keeps the product within the 120,000 months that AddMonths accepts. Its clamping
    // also applies here, so February 29 plus one year is February 28.
    if (years < -10'000 || years > 10'000) {
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
    }
    return AddMonths(years * 12);
}

std::string DateTime::ToIsoString() const {
    // The longest text, with the Z, takes 28 characters.
    char buffer[32];
    int32_t y, m, d;
    GetDate(y, m, d);
    char* p = WriteDigits(buffer, y, 4);
    *p++ = '-';
    p = WriteDigits(p, m, 2);
    *p++ = '-';
    p = WriteDigits(p, d, 2);
    *p++ = 'T';
    p = WriteTimeOfDay(p, *this);
    *p++ = '.';
    p = WriteDigits(p, TickOfSecond(), 7);
    // A Local value gets no suffix, so TryParseIso reads it back as Unspecified.
    if (_kind == DateTimeKind::Utc) {
        *p++ = 'Z';
    }
    return std::string(buffer, p);
}

std::string DateTime::ToString() const {
    char buffer[24];
    int32_t y, m, d;
    GetDate(y, m, d);
    char* p = WriteDigits(buffer, m, 2);
    *p++ = '/';
    p = WriteDigits(p, d, 2);
    *p++ = '/';
    p = WriteDigits(p, y, 4);
    *p++ = ' ';
    p = WriteTimeOfDay(p, *this);
    return std::string(buffer, p);
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
    size_t pos = 0;
    // Reads exactly count digits, with no sign or blank, and moves pos only on success.
    auto digits = [&](int count, int32_t& value) {
        if (pos + static_cast<size_t>(count) > text.size()) {
            return false;
        }
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text[pos + static_cast<size_t>(i)];
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        pos += static_cast<size_t>(count);
        return true;
    };
    // Consumes the character only when it matches, so it serves for optional separators as well as
    // required ones.
    auto expect = [&](char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };

    int32_t year, month, day, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (!digits(4, year) || !expect('-') || !digits(2, month) || !expect('-') || !digits(2, day)) {
        return std::nullopt;
    }
    // Bad dates are turned away here because DaysInMonth and TicksOfDate would throw, while this
    // method reports bad text as nullopt.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!digits(2, hour) || !expect(':') || !digits(2, minute)) {
            return std::nullopt;
        }
        if (expect(':')) {
            if (!digits(2, second)) {
                return std::nullopt;
            }
            if (expect('.')) {
                int count = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    // Digits after the seventh are read but dropped, so finer fractions are cut
                    // off and not rounded.
                    if (count < 7) {
                        fraction = fraction * 10 + (text[pos] - '0');
                    }
                    ++count;
                    ++pos;
                }
                if (count == 0) {
                    return std::nullopt;
                }
                // Scales a short fraction up to ticks: .5 is read as 5 and becomes 5,000,000.
                for (; count < 7; ++count) {
                    fraction *= 10;
                }
            }
        }
        if (hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
    }
    // Kept as a plain integer, since the offset below may push it out of range and the DateTime
    // constructor would throw.
    int64_t ticks = TicksOfDate(year, month, day) + TicksOfTime(hour, minute, second, 0) + fraction;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (pos < text.size()) {
        if (text[pos] == 'Z') {
            ++pos;
            kind = DateTimeKind::Utc;
        } else if (text[pos] == '+' || text[pos] == '-') {
            const bool negative = text[pos] == '-';
            ++pos;
            int32_t offsetHours, offsetMinutes;
            if (!digits(2, offsetHours) || !expect(':') || !digits(2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59) {
                return std::nullopt;
            }
            const int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
            // Local time ahead of UTC has to be moved back: 12:00+02:00 becomes 10:00 UTC.
            ticks += negative ? offset : -offset;
            kind = DateTimeKind::Utc;
        }
    }
    // Rejects leftover text, and also a valid date that its offset carries out of range, such as
    // 0001-01-01T00:00+01:00.
    if (pos != text.size() || ticks < 0 || ticks > MaxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks, kind);
}

} // namespace Platform
