#include "platform/base/DateTime.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace {

TEST(TimeSpan, ComponentsAndTotals) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.0 / 3600 + 0.005 / 3600);
    const TimeSpan negative = -TimeSpan(0, 1, 30);
    EXPECT_EQ(negative.Minutes(), -1);
    EXPECT_EQ(negative.Seconds(), -30);
    EXPECT_EQ(negative.Duration(), TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1); // rounded to the nearest tick
    EXPECT_EQ(TimeSpan::FromMinutes(2) * 1.5, TimeSpan(0, 3, 0));
    EXPECT_EQ(TimeSpan::FromHours(1) / 4.0, TimeSpan::FromMinutes(15));
    EXPECT_LT(TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1));
}

TEST(TimeSpan, OverflowThrows) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), OverflowException);
    EXPECT_THROW(-TimeSpan::MinValue(), OverflowException);
    EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), OverflowException);
}

TEST(DateTime, CalendarParts) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 23, 59, 59, 999, DayOfWeek::Tuesday, 60},
        {2024, 12, 31, 12, 30, 15, 250, DayOfWeek::Tuesday, 366},
        {2023, 3, 1, 1, 2, 3, 4, DayOfWeek::Wednesday, 60},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, DateTimeKind::Utc);
        EXPECT_EQ(value.Year(), c.year);
        EXPECT_EQ(value.Month(), c.month);
        EXPECT_EQ(value.Day(), c.day);
        EXPECT_EQ(value.Hour(), c.hour);
        EXPECT_EQ(value.Minute(), c.minute);
        EXPECT_EQ(value.Second(), c.second);
        EXPECT_EQ(value.Millisecond(), c.millisecond);
        EXPECT_EQ(value.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(value.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(value.Date(), DateTime(c.year, c.month, c.day));
    }
}

TEST(DateTime, InvalidPartsThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), ArgumentOutOfRangeException);
}

TEST(DateTime, MinValueAndUnixSeconds) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().Year(), 1);
    EXPECT_EQ(DateTime::UnixEpoch(), DateTime(1970, 1, 1));
    struct Case {
        int64_t seconds;
        DateTime expected;
    };
    const Case cases[] = {
        {0, DateTime(1970, 1, 1)},
        {1'700'000'000, DateTime(2023, 11, 14, 22, 13, 20)},
        {-1, DateTime(1969, 12, 31, 23, 59, 59)},
        {253'402'300'799, DateTime(9999, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const DateTime value = DateTime::FromUnixSeconds(c.seconds);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(value.ToUnixSeconds(), c.seconds);
    }
    // To-Unix rounds toward the past.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, 999).ToUnixMilliseconds(), 1999);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1500).Millisecond(), 500);
    EXPECT_THROW(DateTime::FromUnixSeconds(253'402'300'800), ArgumentOutOfRangeException);
}

TEST(DateTime, ArithmeticAndComparison) {
    const DateTime start(2024, 1, 31, 10, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(start.AddYears(1).AddMonths(1), DateTime(2025, 2, 28, 10, 0, 0));
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    EXPECT_EQ(start.AddHours(-10), DateTime(2024, 1, 31));
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Local);
    EXPECT_EQ(start + TimeSpan(0, 0, 90), DateTime(2024, 1, 31, 10, 1, 30));
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29, 0, 0, 0));
    EXPECT_LT(DateTime(2024, 3, 1), DateTime(2024, 3, 1, 0, 0, 1));
    // Comparisons ignore the kind.
    EXPECT_EQ(DateTime(2024, 3, 1, DateTimeKind::Utc), DateTime(2024, 3, 1, DateTimeKind::Local));
    EXPECT_EQ(start.TimeOfDay(), TimeSpan(10, 0, 0));
}

TEST(DateTime, IsoText) {
    const DateTime utc(2024, 5, 6, 7, 8, 9, 123, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToIsoString(), "2024-05-06T07:08:09.1230000Z");
    EXPECT_EQ(DateTime(2024, 5, 6).ToIsoString(), "2024-05-06T00:00:00.0000000");
    EXPECT_EQ(utc.ToString(), "05/06/2024 07:08:09");

    auto parsed = DateTime::TryParseIso("2024-05-06T07:08:09.1230000Z");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, utc);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);

    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"2024-05-06", DateTime(2024, 5, 6)},
        {"2024-05-06 07:08", DateTime(2024, 5, 6, 7, 8, 0)},
        {"2024-05-06T07:08:09+02:00", DateTime(2024, 5, 6, 5, 8, 9)},
        {"2024-05-06T23:30:00-01:00", DateTime(2024, 5, 7, 0, 30, 0)},
        {"2024-05-06T07:08:09.5", DateTime(2024, 5, 6, 7, 8, 9, 500)},
        {"2024-02-30", std::nullopt},
        {"2024-5-6", std::nullopt},
        {"2024-05-06T25:00", std::nullopt},
        {"2024-05-06T07:08:09.", std::nullopt},
        {"2024-05-06Z1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::TryParseIso(c.text), c.expected);
    }
}

} // namespace
