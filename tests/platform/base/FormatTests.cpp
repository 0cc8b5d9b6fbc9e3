/*
 * Checks the text that Format and SubstitutePositional produce for numbers, dates, time spans and
 * types with their own ToString. Most tests hand pairs of expected and actual text to one helper.
 * The two functions treat bad input in opposite ways: Format throws FormatException, while
 * SubstitutePositional leaves the placeholder in the text and logs a warning. The logging test
 * therefore installs a log service with a recording sink before it calls anything.
 */
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"
#include "platform/base/LogService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Platform;

namespace {

struct Case {
    std::string expected;
    std::string actual;
};

// The whole list is built before the loop starts, so a Format call that throws ends the test
// before a single row has been compared.
void ExpectAll(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(Format, CompositeItems) {
    // Doubled braces stand for literal ones and are read from the left: "{{{0}}}" is a literal
    // brace, the item and a literal brace. The number after the comma is a minimum width, negative
    // for left alignment, and never shortens the text. Blanks around the index and the width are
    // allowed.
    ExpectAll({
        {"7", Format("{0}", 7)},
        {"3/10", Format("{0}/{1}", 3, 10)},
        {"10/3", Format("{1}/{0}", 3, 10)},
        {"a a", Format("{0} {0}", "a")},
        {"no items", Format("no items")},
        {"{1}", Format("{{{0}}}", 1)},
        {"}{", Format("}}{{")},
        {"   42|42   |", Format("{0,5}|{0,-5}|", 42)},
        {"abcdef", Format("{0,3}", "abcdef")},
        {"  Ключ", Format("{0,6}", "Ключ")}, // width counts characters, not bytes
        {"True False", Format("{0} {1}", true, false)},
        {"x-y", Format("{0}-{1}", 'x', std::string("y"))},
        {"1.5 0.1 1.50", Format("{0} {1} {2}", 1.5f, 0.1, Decimal::Parse("1.50"))},
        {"05", Format("{0 , 2 :00}", 5)},
    });
}

TEST(Format, MalformedFormatsThrow) {
    // One argument is passed, so "{1}" fails for its index and not for its syntax.
    for (const char* format : {"{", "}", "{0", "{a}", "{0,}", "{0:x{}", "{1}", "{0} }", "{-1}", "{}"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(Format(format, 1), FormatException);
    }
    // D is for whole numbers; a floating-point argument is refused, not truncated.
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatException);
    EXPECT_THROW(Format("{0:Z}", 1), FormatException);
    EXPECT_THROW(Format("{0:Q}", DateTime(2024, 1, 1)), FormatException);
}

TEST(Format, IntegerSpecifiers) {
    // Hex digits of a negative number follow the width of its type: -1 gives eight F digits as an
    // int but two as an int8_t. E1 writes three exponent digits and G2 two. The currency literal
    // is split in two because the digit 1 right after \xA4 would be read as part of the hex
    // escape.
    ExpectAll({
        {"05", Format("{0:00}", 5)},
        {"123", Format("{0:00}", 123)},
        {"-05", Format("{0:00}", -5)},
        {"05", Format("{0:D2}", 5)},
        {"-005", Format("{0:D3}", -5)},
        {"7", Format("{0:D}", 7)},
        {"1,234,567", Format("{0:N0}", 1234567)},
        {"-1,234.00", Format("{0:N}", -1234)},
        {"3.0", Format("{0:F1}", 3)},
        {"ff", Format("{0:x}", 255)},
        {"00FF", Format("{0:X4}", 255)},
        {"FFFFFFFF", Format("{0:X}", -1)},
        {"FF", Format("{0:X}", int8_t{-1})},
        {"1.2E+004", Format("{0:E1}", 12345)},
        {"12,345", Format("{0:#,##0}", 12345)},
        {"0", Format("{0:#,##0}", 0)},
        {"", Format("{0:#}", 0)},
        {"50 %", Format("{0:P0}", 0.5)},
        {"(555) 123-4567", Format("{0:(###) ###-####}", 5551234567LL)},
        {"18446744073709551615", Format("{0}", UINT64_MAX)},
        {"-9223372036854775808", Format("{0:D}", INT64_MIN)},
        {"1.2E+03", Format("{0:G2}", 1234)},
        {"\xC2\xA4"
         "1,234.50",
         Format("{0:C}", 1234.5)},
    });
}

TEST(Format, FloatSpecifiers) {
    // Rounding goes by the short decimal digits, not the binary value: 1.005 is stored slightly
    // below 1.005 yet F2 gives 1.01. Ties go away from zero, and a result that rounds to zero
    // loses its minus. Up to three sections serve positive, negative and zero values, and the
    // section follows the rounded value, so 0.01 under 0.0 prints "zero". A comma at the end of
    // the digits divides by 1000.
    ExpectAll({
        {"2", Format("{0}", 2.0f)},
        {"1.5", Format("{0}", 1.5f)},
        {"0.25", Format("{0}", 0.25f)},
        {"1E-05", Format("{0}", 1e-5f)},
        {"0.30000000000000004", Format("{0}", 0.1 + 0.2)},
        {"1.5", Format("{0:F1}", 1.5f)},
        {"2.3", Format("{0:F1}", 2.25f)}, // half away from zero on the digits
        {"-2.3", Format("{0:F1}", -2.25f)},
        {"0.13", Format("{0:F2}", 0.125)},
        {"1.01", Format("{0:F2}", 1.005)},
        {"0.0", Format("{0:F1}", -0.01f)},
        {"3", Format("{0:F0}", 2.5f)},
        {"1,234.6", Format("{0:N1}", 1234.56)},
        {"0.33", Format("{0:0.##}", 1.0f / 3.0f)},
        {"1", Format("{0:0.##}", 1.0)},
        {"1.5", Format("{0:0.0#}", 1.5)},
        {"007.50", Format("{0:000.00}", 7.5)},
        {".50", Format("{0:.00}", 0.5)},
        {"12.50", Format("{0:.00}", 12.5)},
        {"45%", Format("{0:0%}", 0.45f)},
        {"12.5 %", Format("{0:P1}", 0.125)},
        {"1.234568E+008", Format("{0:E}", 123456789.0)},
        {"1.23e+008", Format("{0:e2}", 123456789.0)},
        {"0.1", Format("{0:R}", 0.1)},
        {"3.1416", Format("{0:G5}", 3.14159265)},
        {"Infinity", Format("{0:F2}", std::numeric_limits<double>::infinity())},
        {"NaN", Format("{0:0.0}", std::nanf(""))},
        {"1.5;(1.5);zero", Format("{0:0.0;(0.0);zero};{1:0.0;(0.0);zero};{2:0.0;(0.0);zero}", 1.5, -1.5, 0.0)},
        {"zero", Format("{0:0.0;(0.0);zero}", 0.01)}, // zero after rounding
        {"1,500", Format("{0:#,#}", 1500.0)},
        {"2", Format("{0:#,}", 2000.0)}, // scaling comma
        {"a#b", Format("{0:'a#'b}", 1)},
        {"#5", Format("{0:\\#0}", 5)},
    });
}

TEST(Format, DecimalSpecifiers) {
    const Decimal price = Decimal::Parse("1234.565");
    // Formatting rounds ties away from zero, unlike Decimal::Round: -0.125 gives -0.13 here.
    // Unformatted output keeps the stored scale, and "0.##" drops its trailing zero.
    ExpectAll({
        {"1234.565", Format("{0}", price)},
        {"1234.57", Format("{0:F2}", price)},
        {"1,234.57", Format("{0:N2}", price)},
        {"1,235", Format("{0:N0}", price)},
        {"1234.6", Format("{0:0.#}", price)},
        {"1.50", Format("{0}", Decimal::Parse("1.50"))},
        {"1.5", Format("{0:0.##}", Decimal::Parse("1.50"))},
        {"1.2E+03", Format("{0:G2}", price)},
        {"-0.13", Decimal::Parse("-0.125").ToString("F2")},
    });
}

TEST(Format, DateTimeSpecifiers) {
    // The seventh number is milliseconds; 45 of them make .045, which tells leading zeros apart
    // from trailing ones. The Utc kind is what makes K and o print a Z.
    const DateTime value(2024, 5, 6, 17, 8, 9, 45, DateTimeKind::Utc);
    // Created without a kind, so K prints nothing.
    const DateTime early(2009, 1, 2, 3, 4, 5);
    // A single letter is read as a standard format, so a lone custom letter needs a percent sign,
    // as in %K. Lower-case f keeps trailing zeros, while upper-case F drops them.
    ExpectAll({
        {"2024-05-06", Format("{0:yyyy-MM-dd}", value)},
        {"17:08:09", Format("{0:HH:mm:ss}", value)},
        {"06/05/2024 17:08", Format("{0:dd/MM/yyyy HH:mm}", value)},
        {"05/06/2024 17:08:09", Format("{0}", value)},
        {"05/06/2024", Format("{0:d}", value)},
        {"17:08", Format("{0:t}", value)},
        {"Monday, 06 May 2024", Format("{0:D}", value)},
        {"2024-05-06T17:08:09", Format("{0:s}", value)},
        {"2024-05-06 17:08:09Z", Format("{0:u}", value)},
        {"2024-05-06T17:08:09.0450000Z", Format("{0:o}", value)},
        {"Mon, 06 May 2024 17:08:09 GMT", Format("{0:r}", value)},
        {"5/6/24 5:8:9 PM", Format("{0:M/d/yy h:m:s tt}", value)},
        {"Jan January Fri Friday 09 9", Format("{0:MMM MMMM ddd dddd yy %y}", early)},
        {"03 AM A", Format("{0:hh tt t}", early)},
        {"045 04 0450000", Format("{0:fff ff fffffff}", value)},
        {"09.045", Format("{0:ss.FFF}", value)},
        {"09", Format("{0:ss.FFF}", DateTime(2024, 1, 1, 0, 0, 9))}, // empty fraction drops its point
        {"at 17h", Format("{0:'at' HH\\h}", value)},
        {"Z", Format("{0:%K}", value)},
        {"", Format("{0:%K}", early)},
        {"0001-01-01", Format("{0:yyyy-MM-dd}", DateTime::MinValue())},
    });
}

TEST(Format, TimeSpanComponentsNotTotals) {
    const TimeSpan span(1, 2, 3, 4, 567); // 1 day 02:03:04.567
    // Custom formats show neither the sign nor units they don't name: minus 1:30 prints 01:30
    // under mm:ss, but keeps its minus in the default form. Fractions are cut, not rounded, so
    // .567 gives .56 with ff.
    ExpectAll({
        {"02:03:04", Format("{0:hh\\:mm\\:ss}", span)},
        {"03:04", Format("{0:mm\\:ss}", span)},
        {"1.02:03:04.5670000", Format("{0}", span)},
        {"1:2:03:04.567", Format("{0:g}", span)},
        {"1:02:03:04.5670000", Format("{0:G}", span)},
        {"00:00:05", Format("{0}", TimeSpan(0, 0, 5))},
        {"-00:01:30", Format("{0}", -TimeSpan(0, 1, 30))},
        {"01:30", Format("{0:mm\\:ss}", -TimeSpan(0, 1, 30))},
        {"5:07", Format("{0:m\\:ss}", TimeSpan(0, 5, 7))},
        {"001d 02h", Format("{0:ddd'd' hh'h'}", span)},
        {"04.56 04.5", Format("{0:ss\\.ff} {0:ss\\.F}", span)},
    });
    // Minutes past the hour, not total minutes.
    EXPECT_EQ(Format("{0:mm\\:ss}", TimeSpan(0, 61, 0)), "01:00");
    // Components are normalised on construction: 75 seconds are 1 minute and 15 seconds.
    EXPECT_EQ(TimeSpan(0, 0, 75).ToString("mm\\:ss"), "01:15");
}

TEST(SubstitutePositional, ReplacesNumberedPlaceholdersOnly) {
    // There are no brace escapes here: "{{{0}}}" gives "{{5}}", where Format would give "{5}".
    // Anything that isn't a numbered placeholder passes through untouched, even an unclosed brace.
    ExpectAll({
        {"Deals 10 damage for 2.5 s", SubstitutePositional("Deals {0} damage for {1} s", 10, 2.5f)},
        {"{Damage} 5 {} { } {x1} }{", SubstitutePositional("{Damage} {0} {} { } {x1} }{", 5)},
        {"{{5}}", SubstitutePositional("{{{0}}}", 5)},
        {"2.50 and 03", SubstitutePositional("{0:0.00} and {1:00}", 2.5, 3)},
        {"a {", SubstitutePositional("a {", 1)},
        {"{0", SubstitutePositional("{0", 1)},
        {"x x", SubstitutePositional("{0} {0}", "x")},
    });
}

TEST(SubstitutePositional, MissingArgumentStaysAndLogs) {
    LogService service;
    // Installs the service for this test, so the warning reaches the recording sink and not
    // stderr.
    LogService::Scope scope(service);
    auto recording = std::make_shared<RecordingLogSink>();
    service.AddSink(recording);
    EXPECT_EQ(SubstitutePositional("{0} of {1}", 3), "3 of {1}");
    EXPECT_TRUE(recording->Contains(LogLevel::Warning, "{1}"));
    // Cleared so that the count below covers the bad specifier alone.
    recording->Clear();
    EXPECT_EQ(SubstitutePositional("{0:Q}", 3), "{0:Q}"); // bad specifier: kept, logged, no throw
    EXPECT_EQ(recording->Count(), 1u);
    EXPECT_EQ(SubstitutePositional("none {0}"), "none {0}");
}

// A const ToString that returns a string is enough for Format to accept a type.
struct Point {
    int x, y;
    std::string ToString() const { return Format("({0}, {1})", x, y); }
};

TEST(Format, TypesWithToString) {
    EXPECT_EQ(Format("at {0}", Point{1, 2}), "at (1, 2)");
    EXPECT_EQ(FormatArg(Decimal(3)).ToString("F1"), "3.0");
}

} // namespace
