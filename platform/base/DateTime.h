#pragma once

#include "platform/base/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar instant: 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian) plus a kind.
// Comparisons and differences look at the ticks only, not at the kind. Converting between UTC
// and local time needs the zone offset, which is the clock service's business (IClock).
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] throw ArgumentOutOfRangeException.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Invalid parts (month 13, February 30, hour 24, ...) throw ArgumentOutOfRangeException.
    DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second, int32_t millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    // Unix time (seconds or milliseconds since 1970-01-01 UTC) both ways; results are UTC.
    // Out of range inputs throw ArgumentOutOfRangeException. To-Unix rounds toward the past.
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;

    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }

    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }

    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const { return static_cast<int32_t>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int32_t Minute() const { return static_cast<int32_t>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int32_t Second() const { return static_cast<int32_t>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int32_t Millisecond() const { return static_cast<int32_t>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    // The sub-second ticks (0..9'999'999).
    int32_t TickOfSecond() const { return static_cast<int32_t>(_ticks % TimeSpan::TicksPerSecond); }
    int32_t DayOfYear() const;
    Platform::DayOfWeek DayOfWeek() const;
    // Year, month and day at once (cheaper than three calls).
    void GetDate(int32_t& year, int32_t& month, int32_t& day) const;

    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Additions keep the kind; leaving 0001..9999 throws ArgumentOutOfRangeException.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Calendar months; the day is clamped to the target month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

    // Round-trip text "yyyy-MM-ddTHH:mm:ss.fffffff", with "Z" for a UTC value.
    std::string ToIsoString() const;
    // Reads "yyyy-MM-dd", "yyyy-MM-ddTHH:mm[:ss[.f...]]" (a blank may replace the 'T'), optionally
    // followed by "Z" (kind Utc) or "+hh:mm"/"-hh:mm" (converted to UTC, kind Utc). Without a
    // suffix the kind is Unspecified. Anything else gives nullopt.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    // Invariant default text "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Custom or standard format ("yyyy-MM-dd", "HH:mm:ss", "o"; see Format.h).
    std::string ToString(std::string_view format) const;

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace Platform
