/*
 * Checks the parsing of text cells: numbering of named placeholders, finding a number inside a
 * text, and converting a whole cell to a typed value. Cells that are blank or hold a forbidden
 * text are turned down with false, while a usable cell that does not convert raises an exception.
 * Error messages are compared in full, so a change to their wording has to be made here as well.
 */
#include "core/util/ParsingExtension.h"

#include "platform/base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Veltrane::Core::ParsingExtension;

namespace {

enum class Kind { None = 0, Coins = 1, Diamonds = 2 };

} // namespace

template <>
struct Platform::EnumInfo<Kind> {
    static constexpr std::string_view Name = "Kind";
    // Only Coins has a text. Diamonds is reached below through its number, "2".
    static constexpr Platform::EnumMember<Kind> Members[] = {
        {Kind::None, "None"}, {Kind::Coins, "Coins", "coins"}, {Kind::Diamonds, "Diamonds"}};
};

namespace {

// Runs the call and returns its error text. The marker at the end makes a call that did not throw
// fail the comparison instead of passing.
template <class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(ParsingExtension, CurlyBracesAreNumberedInFirstMetOrder) {
    struct Case {
        std::string input;
        std::string result;
        ParsingExtension::PlaceholderMap map;
    };
    // A key runs from the first opening brace to the next closing one, so "{a{b}" has the key
    // "a{b". Empty or unclosed braces stay as they are and use up no number. A format after the
    // colon is not part of the key, so {Damage:0.0} and {Damage} share 0.
    const std::vector<Case> cases = {
        {"Deals {Damage} damage, {Damage} again, for {Duration} s.",
         "Deals {0} damage, {0} again, for {1} s.",
         {{"Damage", 0}, {"Duration", 1}}},
        {"No braces here", "No braces here", {}},
        {"{a{b} and {}", "{0} and {}", {{"a{b", 0}}},
        {"open {never", "open {never", {}},
        {"{Damage:0.0} then {Damage}", "{0:0.0} then {0}", {{"Damage", 0}}},
        {"{x}{y}{x}", "{0}{1}{0}", {{"x", 0}, {"y", 1}}},
    };
    for (const auto& c : cases) {
        // Starts filled, so a call that leaves the output alone when there are no braces would be
        // caught.
        std::string result = "stale";
        EXPECT_EQ(ParsingExtension::ParseCurlyBraces(c.input, result), c.map) << c.input;
        EXPECT_EQ(result, c.result) << c.input;
    }
    // The kept format still applies when the caller substitutes the values.
    std::string result;
    ParsingExtension::ParseCurlyBraces("Hits for {Damage:0.0}", result);
    // The template is now "Hits for {0:0.0}". 2.25 is an exact tie and goes up to 2.3 here;
    // rounding halves to even would give 2.2.
    EXPECT_EQ(Platform::Format(result, 2.25), "Hits for 2.3");
}

TEST(ParsingExtension, ParseNumberTakesTheFirstNumberAndKeepsALeadingMinus) {
    EXPECT_DOUBLE_EQ(ParsingExtension::ParseNumber<double>("12.5%"), 12.5);
    EXPECT_FLOAT_EQ(ParsingExtension::ParseNumber<float>("x0.25y"), 0.25f);
    EXPECT_EQ(ParsingExtension::ParseNumber<int32_t>("x5y"), 5);
    EXPECT_EQ(ParsingExtension::ParseNumber<int32_t>("-5"), -5);
    EXPECT_EQ(ParsingExtension::ParseNumber<int64_t>("cost 9000000000"), 9000000000LL);
    // A dot with no digit behind it is not part of the number, so this reads 3. In "12.5%" the
    // fraction belongs to it, and an integer type then throws instead of cutting it to 12.
    EXPECT_EQ(ParsingExtension::ParseNumber<int32_t>("a 3. b"), 3);
    EXPECT_THROW(ParsingExtension::ParseNumber<int32_t>("12.5%"), Platform::FormatException);
    // 3000000000 is above the int32 maximum of 2147483647 and has to throw, not wrap round.
    EXPECT_THROW(ParsingExtension::ParseNumber<int32_t>("3000000000"), Platform::OverflowException);
    EXPECT_EQ(MessageOf([] { ParsingExtension::ParseNumber<double>("abc"); }), "В строке 'abc' не найдено число.");
    // The number is looked for before the type is checked: for short, "abc" reports the missing
    // number, and only "7" gets as far as the unsupported type.
    EXPECT_EQ(MessageOf([] { ParsingExtension::ParseNumber<short>("abc"); }), "В строке 'abc' не найдено число.");
    EXPECT_EQ(MessageOf([] { ParsingExtension::ParseNumber<short>("7"); }), "Тип Int16 не поддерживается для парсинга.");
    EXPECT_THROW(ParsingExtension::ParseNumber<short>("7"), Platform::NotSupportedException);
}

TEST(ParsingExtension, IsValidRejectsBlankAndForbiddenCells) {
    struct Case {
        std::string input;
        std::vector<std::string> forbidden;
        bool valid;
    };
    // A forbidden text counts anywhere in the cell and with exact case: "bc" rejects "abc", but
    // "a" does not reject "Abc". Blank cells are invalid even with nothing forbidden.
    const std::vector<Case> cases = {
        {"  ", {}, false}, {"", {}, false}, {"a_b", {"_"}, false}, {"a_b", {}, true}, {"abc", {"x", "bc"}, false}, {"Abc", {"a"}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(ParsingExtension::IsValid(c.input, c.forbidden), c.valid) << "'" << c.input << "'";
}

TEST(ParsingExtension, TryParseConvertsWholeCellsOrRaisesTheConversionError) {
    int number = 5;
    EXPECT_FALSE(ParsingExtension::TryParse("", number, {}));
    // A rejected cell still writes the output: the earlier 5 is replaced by the default 0, so
    // callers cannot keep a preset value this way.
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(ParsingExtension::TryParse("1_0", number, {"_"}));
    EXPECT_TRUE(ParsingExtension::TryParse("42", number, {}));
    EXPECT_EQ(number, 42);
    EXPECT_EQ(MessageOf([] {
                  int v;
                  ParsingExtension::TryParse("abc", v, {});
              }),
              "Ошибка преобразования строки 'abc' в тип Int32.");
    try {
        int v;
        ParsingExtension::TryParse("abc", v, {});
    } catch (const Platform::InvalidCastException& e) {
        // The cast error wraps the underlying failure, which stays reachable through Inner().
        EXPECT_TRUE(e.Inner() != nullptr);
    }

    Kind kind = Kind::Diamonds;
    EXPECT_TRUE(ParsingExtension::TryParse("coins", kind, {}));
    EXPECT_EQ(kind, Kind::Coins);
    // An enum cell may hold the number as well as the text. "gold" is neither, so it throws and
    // does not return false.
    EXPECT_TRUE(ParsingExtension::TryParse("2", kind, {}));
    EXPECT_EQ(kind, Kind::Diamonds);
    EXPECT_THROW(ParsingExtension::TryParse("gold", kind, {}), Platform::InvalidCastException);

    double real = 0;
    EXPECT_TRUE(ParsingExtension::TryParse("1.5", real, {}));
    EXPECT_DOUBLE_EQ(real, 1.5);
    bool flag = false;
    EXPECT_TRUE(ParsingExtension::TryParse("True", flag, {}));
    EXPECT_TRUE(flag);
    std::string text;
    // Text is taken over unchanged; the outer spaces are not trimmed.
    EXPECT_TRUE(ParsingExtension::TryParse(" as is ", text, {}));
    EXPECT_EQ(text, " as is ");
}

} // namespace
