/*
 * Checks a decimal number held as a 64-bit mantissa and a scale of 0 to 18, so that 1.50 is 150 at
 * scale 2. Values mostly enter as text and are checked through ToString, because printed text
 * shows a wrong scale that == would let through: 1.5 and 1.50 are equal as numbers. Where a result
 * doesn't fit, the tests fix whether it is rounded, when just fraction digits are lost, or
 * reported by an exception. The tests share no state.
 */
#include "platform/base/Decimal.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

using Platform::Decimal;

namespace {

// Parse throws on malformed text, so a mistyped literal fails its test instead of yielding some
// other value.
Decimal D(std::string_view text) { return Decimal::Parse(text); }

TEST(Decimal, TextRoundTripKeepsScale) {
    struct Case {
        const char* text;
        int64_t mantissa;
        int scale;
        const char* printed;
    };
    // The scale is the count of digits written after the point, kept even when they are zeros. The
    // sign lives in the mantissa alone, so -0.00 becomes mantissa 0 at scale 2 and prints without
    // its minus.
    const Case cases[] = {
        {"0", 0, 0, "0"},
        {"1.50", 150, 2, "1.50"},
        {"-0.5", -5, 1, "-0.5"},
        {"25", 25, 0, "25"},
        {"0.000000000000000001", 1, 18, "0.000000000000000001"},
        {"-9223372036854775808", INT64_MIN, 0, "-9223372036854775808"},
        {"9.223372036854775807", INT64_MAX, 18, "9.223372036854775807"},
        {"  12.0 ", 120, 1, "12.0"},
        {"+3", 3, 0, "3"},
        {".5", 5, 1, "0.5"},
        {"007", 7, 0, "7"},
        {"-0.00", 0, 2, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto value = Decimal::TryParse(c.text);
        // Has to be an ASSERT, because the lines after it dereference the optional.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->Mantissa(), c.mantissa);
        EXPECT_EQ(value->Scale(), c.scale);
        EXPECT_EQ(value->ToString(), c.printed);
    }
}

TEST(Decimal, ParseFailuresAreReported) {
    // Commas, exponents, hex and inner blanks are refused, and so is a sign or a point with no
    // digit beside it.
    for (const char* text : {"", " ", "-", ".", "1,5", "1,000", "1.2.3", "1e5", "abc", "12a", "--1", "0x10", "1 000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParse(text).has_value());
        EXPECT_THROW(Decimal::Parse(text), Platform::FormatException);
    }
    // Well-formed numbers outside the int64 range. Parse tells them from bad syntax by the
    // exception type, while TryParse gives an empty result for both.
    for (const char* text : {"9223372036854775808", "-9223372036854775809", "10000000000000000000000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParse(text).has_value());
        EXPECT_THROW(Decimal::Parse(text), Platform::OverflowException);
    }
}

TEST(Decimal, ExtraDecimalsRoundHalfToEven) {
    // In units of the 18th decimal place the three inputs are 1.5, 2.5 and 2.50001. The first two
    // are ties and go to the even 2; the third lies just above a tie and gives 3, so digits far
    // behind the cut still count.
    EXPECT_EQ(D("0.0000000000000000015").ToString(), "0.000000000000000002");
    EXPECT_EQ(D("0.0000000000000000025").ToString(), "0.000000000000000002");
    EXPECT_EQ(D("0.00000000000000000250001").ToString(), "0.000000000000000003");
    // More than 19 significant digits: fraction digits give way.
    EXPECT_EQ(D("123456789.0123456789012").ToString(), "123456789.0123456789");
}

TEST(Decimal, AddSubtractKeepLargerScale) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
    };
    const Case cases[] = {
        {"1.5", "2.25", "3.75", "-0.75"}, {"1.50", "1", "2.50", "0.50"},         {"0.1", "0.2", "0.3", "-0.1"},
        {"-5", "5", "0", "-10"},          {"100", "0.001", "100.001", "99.999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        // Both operands meet at the larger scale: 1.5 + 2.25 becomes 150 + 225 = 375 at scale 2,
        // printed as 3.75.
        EXPECT_EQ((D(c.a) + D(c.b)).ToString(), c.sum);
        EXPECT_EQ((D(c.a) - D(c.b)).ToString(), c.difference);
    }
}

TEST(Decimal, OverflowThrows) {
    const Decimal max = Decimal::FromParts(INT64_MAX, 0);
    const Decimal min = Decimal::FromParts(INT64_MIN, 0);
    EXPECT_THROW(max + Decimal(1), Platform::OverflowException);
    EXPECT_THROW(min - Decimal(1), Platform::OverflowException);
    EXPECT_THROW(max * Decimal(2), Platform::OverflowException);
    // INT64_MIN has no positive counterpart in 64 bits, so negating it has to throw.
    EXPECT_THROW(-min, Platform::OverflowException);
    EXPECT_THROW(Decimal::FromDouble(1e30), Platform::OverflowException);
    // NaN and infinity have no decimal form and share the exception used for values that are too
    // large.
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()), Platform::OverflowException);
    EXPECT_THROW(Decimal::FromDouble(std::numeric_limits<double>::infinity()), Platform::OverflowException);
    EXPECT_THROW(Decimal(UINT64_MAX), Platform::OverflowException);
    EXPECT_THROW(Decimal(1) / Decimal(0), Platform::DivideByZeroException);
    // Scale 18 is the largest accepted; 19 is an argument error, not an overflow.
    EXPECT_THROW(Decimal::FromParts(1, 19), Platform::ArgumentOutOfRangeException);
    // A fraction that cannot be held is rounded away instead of overflowing.
    EXPECT_EQ((max + D("0.4")).ToString(), "9223372036854775807");
}

TEST(Decimal, CompareByValue) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_LT(D("1.49"), D("1.5"));
    EXPECT_GT(D("-1"), D("-1.000000000000000001"));
    // Equal mantissas at far-apart scales: the second value is about -9.22. Bringing the first to
    // scale 18 would take INT64_MIN times 10^18, which no 64-bit integer holds, so the comparison
    // must not rely on that product fitting.
    EXPECT_LT(Decimal::FromParts(INT64_MIN, 0), Decimal::FromParts(INT64_MIN, 18));
    EXPECT_GT(Decimal::FromParts(INT64_MAX, 0), Decimal::FromParts(INT64_MAX, 1));
    EXPECT_EQ(Decimal::Compare(D("2"), D("2.000")), 0);
    // Whole numbers convert on either side.
    EXPECT_EQ(1 + D("0.5"), D("1.5"));
    EXPECT_EQ((10 - D("0.25")).ToString(), "9.75");
    EXPECT_TRUE(2 > D("1.99"));
    EXPECT_TRUE(D("3.0") == 3);
}

TEST(Decimal, MultiplyAndDivide) {
    // The scales of the factors add up: 15 * 225 = 3375 at scale 1 + 2 = 3.
    EXPECT_EQ((D("1.5") * D("2.25")).ToString(), "3.375");
    EXPECT_EQ((D("0.99") * D("1.3")).ToString(), "1.287");
    EXPECT_EQ((D("10") / D("4")).ToString(), "2.5");
    // The quotient keeps the zeros of 10.00, while 10 / 4 above gains just the one digit it needs.
    // Endless quotients such as 1 / 3 are filled to 18 places and rounded there.
    EXPECT_EQ((D("10.00") / D("2")).ToString(), "5.00");
    EXPECT_EQ((D("1") / D("0.5")).ToString(), "2");
    EXPECT_EQ((D("1") / D("3")).ToString(), "0.333333333333333333");
    EXPECT_EQ((D("2") / D("3")).ToString(), "0.666666666666666667");
    EXPECT_EQ((D("-7") / D("2")).ToString(), "-3.5");
}

TEST(Decimal, MultiplyByFloatRoundsHalfToEvenAtTwoPlaces) {
    struct Case {
        const char* value;
        float multiplier;
        const char* expected;
    };
    const Case cases[] = {
        {"0.99", 1.3f, "1.29"},                               // 1.287
        {"0.125", 1.0f, "0.12"},                              // half to even, down
        {"0.135", 1.0f, "0.14"},                              // half to even, up
        {"100", 1.5f, "150.0"},                               // already within 2 places: scale kept
        {"10", 0.1f, "1.0"},                                  // 0.1f taken as exactly 0.1
        {"-0.125", 1.0f, "-0.12"}, {"3", 0.3333333f, "1.00"}, // 0.9999999
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A product with more than two places is rounded, one with fewer keeps its scale: 100 *
        // 1.5 prints 150.0.
        EXPECT_EQ(Decimal::MultiplyRounded(D(c.value), c.multiplier).ToString(), c.expected);
    }
}

TEST(Decimal, RoundingModes) {
    struct Case {
        const char* value;
        int places;
        const char* even;
        const char* away;
    };
    const Case cases[] = {
        {"2.5", 0, "2", "3"},         {"3.5", 0, "4", "4"},         {"-2.5", 0, "-2", "-3"},
        {"1.005", 2, "1.00", "1.01"}, {"1.015", 2, "1.02", "1.02"}, {"1.2", 2, "1.2", "1.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // 1.005 at two places is a tie: Round picks the even 1.00, RoundAwayFromZero picks 1.01.
        // Neither pads a shorter value, so 1.2 stays 1.2; WithScale below does pad.
        EXPECT_EQ(Decimal::Round(D(c.value), c.places).ToString(), c.even);
        EXPECT_EQ(Decimal::RoundAwayFromZero(D(c.value), c.places).ToString(), c.away);
    }
    EXPECT_EQ(Decimal::Floor(D("-1.5")).ToString(), "-2");
    EXPECT_EQ(Decimal::Ceiling(D("1.1")).ToString(), "2");
    EXPECT_EQ(Decimal::Truncate(D("-1.9")).ToString(), "-1");
    EXPECT_EQ(D("1.500").Normalized().ToString(), "1.5");
    EXPECT_EQ(D("1.5").WithScale(3).ToString(), "1.500");
}

TEST(Decimal, TruncationToIntSaturates) {
    struct Case {
        const char* value;
        int32_t expected;
    };
    const Case cases[] = {
        {"1.9", 1},
        {"-1.9", -1},
        {"2147483647.5", INT32_MAX},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
        {"0.000000000000000001", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The fraction is dropped toward zero and a whole part outside int32 is clamped to the
        // nearer limit, where ToInt32 below throws.
        EXPECT_EQ(D(c.value).ToInt32Saturating(), c.expected);
    }
    EXPECT_THROW(D("99999999999").ToInt32(), Platform::OverflowException);
    EXPECT_EQ(D("-12.7").ToInt64(), -12);
}

TEST(Decimal, FromBinaryFloatsUseSignificantDigits) {
    // 0.1f isn't exactly 0.1 in binary; keeping 7 significant digits brings the short form back.
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromFloat(1.3f).ToString(), "1.3");
    EXPECT_EQ(Decimal::FromFloat(16777216.0f).ToString(), "16777220"); // 7 significant digits
    EXPECT_EQ(Decimal::FromDouble(0.1 + 0.2).ToString(), "0.3");
    EXPECT_EQ(Decimal::FromDouble(-2.5e-7).ToString(), "-0.00000025");
    // Too small for 18 places, so it rounds to zero, whereas 1e30 at the other end throws.
    EXPECT_EQ(Decimal::FromDouble(1e-30).ToString(), "0");
    EXPECT_EQ(Decimal::FromDouble(123.0).ToString(), "123");
    EXPECT_DOUBLE_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_FLOAT_EQ(D("-2.75").ToFloat(), -2.75f);
}

} // namespace
