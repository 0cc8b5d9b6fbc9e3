/*
 * Fixes how numbers turn into text and back, and how they round and narrow to integers. Formatting
 * and parsing are checked against literal strings, and these must not change with the C locale of
 * the process. Text that cannot be parsed gives an empty optional or false, never a partial or
 * clamped value, whereas a numeric cast out of range does clamp. The locale test changes
 * process-wide state and puts it back; the others keep to their own locals.
 */
#include "platform/base/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace Platform;

namespace {

TEST(NumberText, FloatGeneralFormHasAtMostSevenDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    // Exponent form starts below 0.0001 and once eight digits stand before the point: 1234567
    // stays plain, while 12345678 is rounded to seven digits as 1.234568E+07. The exponent has a
    // sign and at least two digits, and negative zero loses its sign. The largest float ends in
    // 823 because its exact value is 3.40282346...E+38.
    const Case cases[] = {
        {2.0f, "2"},
        {1.5f, "1.5"},
        {0.25f, "0.25"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {123456789.0f, "1.234568E+08"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {-7.25f, "-7.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {3.4028235e38f, "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ToString(c.value), c.expected);
    }
}

TEST(NumberText, DoubleIsShortestRoundTrip) {
    struct Case {
        double value;
        const char* expected;
    };
    // Only as many digits as needed to get the same double back: 0.1 needs one, the sum 0.1 + 0.2
    // needs seventeen. Fifteen whole digits stay plain, and 1E+15 is where exponent form begins.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {2.0, "2"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {-1.5, "-1.5"},
        {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ToString(c.value), c.expected);
        // Exact equality is intended, as the shortest text must read back to the very same bits,
        // down to the smallest denormal.
        EXPECT_EQ(ParseDouble(c.expected), c.value);
    }
}

TEST(NumberText, IntegersBoolsAndDecimals) {
    EXPECT_EQ(ToString(42), "42");
    EXPECT_EQ(ToString(-7), "-7");
    // The smallest value has no positive counterpart, so negating it before writing the digits
    // would overflow.
    EXPECT_EQ(ToString(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(ToString(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
    // A decimal keeps its scale, so the trailing zero survives.
    EXPECT_EQ(ToString(Decimal::Parse("1.50")), "1.50");
    std::string text = "x=";
    // Appends to what the string already holds; the 16-bit value is written as a number, not a
    // character.
    AppendNumber(text, 1.5f);
    AppendNumber(text, int16_t{-3});
    EXPECT_EQ(text, "x=1.5-3");
}

TEST(NumberText, IntegerParsing) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // Blanks are trimmed at the ends but refused inside, and one sign is allowed. 2147483648 is
    // one past the maximum and fails rather than clamps, while -2147483648 still fits.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-5", -5},
        {"+5", 5},
        {" 17 ", 17},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"abc", std::nullopt},
        {"1 000", std::nullopt},
        {"0x1F", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt32(c.text), c.expected);
    }
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
    // A negative number is refused, not wrapped round to 4294967295.
    EXPECT_EQ(ParseUInt32("-1"), std::nullopt);
    int32_t value = 99;
    EXPECT_FALSE(TryParse("x", value));
    EXPECT_EQ(value, 99); // untouched on failure
    EXPECT_TRUE(TryParse("-12", value));
    EXPECT_EQ(value, -12);
}

TEST(NumberText, FloatParsing) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    // A comma is refused both as decimal and as grouping mark, so "1,5" cannot turn into 15.
    // Infinity has to be spelled out: 1e40 is above the float maximum of about 3.4e38 and fails
    // instead of becoming infinite.
    const Case cases[] = {
        {"1.5", 1.5f},
        {"-1.5", -1.5f},
        {"+2", 2.0f},
        {"0.25", 0.25f},
        {"1E-05", 1e-5f},
        {"1e3", 1000.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {" 3 ", 3.0f},
        {"Infinity", INFINITY},
        {"-Infinity", -INFINITY},
        {"1,5", std::nullopt},
        {"1,000.5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {"1.5f", std::nullopt},
        {"--1", std::nullopt},
        {"1e40", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFloat(c.text), c.expected);
    }
    // Kept out of the table because NaN is not equal to itself, so EXPECT_EQ would fail on a
    // correct result.
    auto nan = ParseFloat("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_EQ(TryParse<double>("12.5"), 12.5);
    EXPECT_EQ(TryParse<Decimal>("12.50")->ToString(), "12.50");
}

TEST(NumberText, BoolParsing) {
    EXPECT_EQ(ParseBool("True"), true);
    EXPECT_EQ(ParseBool("false"), false);
    EXPECT_EQ(ParseBool(" TRUE "), true);
    EXPECT_EQ(ParseBool("1"), std::nullopt);
    EXPECT_EQ(ParseBool("yes"), std::nullopt);
    EXPECT_EQ(ParseBool(""), std::nullopt);
}

TEST(NumberText, IgnoresTheCLocale) {
    // A locale with a decimal comma, if the machine has one.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the buffer it returned.
    std::string saved = previous ? previous : "C";
    // A failed setlocale changes nothing, so skipping here leaves the locale as it was.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
        GTEST_SKIP() << "no decimal-comma locale installed";
    }
    EXPECT_EQ(ToString(1.5f), "1.5");
    EXPECT_EQ(ToString(0.25), "0.25");
    EXPECT_EQ(ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(ParseFloat("1,5"), std::nullopt);
    // The checks above are EXPECT, not ASSERT, so a mismatch still reaches this restore and later
    // tests do not inherit the comma.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Rounding, HalfToEven) {
    struct Case {
        double value;
        double expected;
    };
    // Only exact ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.5001 rounds
    // up as usual.
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, -0.0}, {1e300, 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.expected);
        EXPECT_EQ(RoundHalfEven(static_cast<float>(c.value)), static_cast<float>(c.expected));
    }
    // 1.25 is exact in binary, so this is a true tie: 12.5 goes to 12, giving 1.2.
    EXPECT_FLOAT_EQ(RoundHalfEven(1.25f, 1), 1.2f);
    EXPECT_FLOAT_EQ(RoundHalfEven(-1.25f, 1), -1.2f);
    EXPECT_FLOAT_EQ(RoundHalfEven(0.5f, 1), 0.5f);
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
}

TEST(Rounding, SaturatingFloatToInt) {
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so the range must
    // be tested before the cast.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(SaturatingCast<int32_t>(nan), 0);
    EXPECT_EQ(SaturatingCast<int32_t>(inf), INT32_MAX);
    EXPECT_EQ(SaturatingCast<int32_t>(-inf), INT32_MIN);
    EXPECT_EQ(SaturatingCast<int32_t>(3e9f), INT32_MAX);
    EXPECT_EQ(SaturatingCast<int32_t>(-3e9f), INT32_MIN);
    EXPECT_EQ(SaturatingCast<int32_t>(2147483520.0f), 2147483520); // largest float below 2^31
    // INT32_MAX itself has no float form and rounds up to 2^31, so a check of the kind "value >
    // INT32_MAX" done in float would let 2^31 through.
    EXPECT_EQ(SaturatingCast<int32_t>(2147483648.0f), INT32_MAX);
    EXPECT_EQ(SaturatingCast<int32_t>(-2147483648.0f), INT32_MIN);
    EXPECT_EQ(SaturatingCast<int32_t>(-1.9f), -1);
    EXPECT_EQ(SaturatingCast<int32_t>(2147483647.0), INT32_MAX);
    EXPECT_EQ(SaturatingCast<int64_t>(9.3e18), INT64_MAX);
    EXPECT_EQ(SaturatingCast<int64_t>(-9.3e18), INT64_MIN);
    EXPECT_EQ(SaturatingCast<int64_t>(static_cast<double>(nan)), 0);
    EXPECT_EQ(SaturatingCast<uint32_t>(-5.0f), 0u);
    // In-range values are cut towards zero, so -0.5 becomes 0 and -1.9 above becomes -1, while
    // FloorToInt below takes -0.5 to -1.
    EXPECT_EQ(SaturatingCast<uint32_t>(-0.5f), 0u);
    EXPECT_EQ(SaturatingCast<uint64_t>(1e20), UINT64_MAX);
    EXPECT_EQ(TruncateToInt(nan), 0);
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(inf), INT32_MAX);
}

} // namespace
