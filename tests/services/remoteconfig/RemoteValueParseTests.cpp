/*
 * Pins down how remote texts become typed values, by running tables of text, expected answer and
 * expected value through TryParse for numbers, bools, enums, strings, lists and maps. Answer and
 * value are checked separately, because some texts read successfully and still yield no value. The
 * last test covers the name a config entry reports through its base class.
 */
#include "services/remoteconfig/ConfigEntry.h"
#include "services/remoteconfig/IRemoteConfigCollector.h"

#include "platform/base/TypeName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

namespace {

using Veltrane::Core::FetchStatus;
using Veltrane::Core::IRemoteConfigCollector;

template <class T>
struct Case {
    const char* text;
    // The expected return of TryParse. True beside an empty value is a valid pair: "null" read as
    // a list is accepted and yields nullopt.
    bool answer;
    std::optional<T> value;
};

template <class T>
void Check(const std::vector<Case<T>>& cases) {
    for (const Case<T>& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // Starts empty, so the rows that are refused also show that a failed read puts nothing
        // here.
        std::optional<T> value;
        EXPECT_EQ(IRemoteConfigCollector::TryParse<T>(c.text, value), c.answer);
        EXPECT_EQ(value, c.value);
    }
}

TEST(RemoteValueParse, NumbersReadTheSameWhateverTheDeviceFormat) {
    // A comma-decimal device format must not change what a remote text means.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Blanks around a number are accepted, but "1,5" is refused outright and not cut down to 1.
    Check<double>({{"1.5", true, 1.5},
                   {" -2.25 ", true, -2.25},
                   {"1,5", false, std::nullopt},
                   {"abc", false, std::nullopt},
                   {"", false, std::nullopt},
                   {"1e3", true, 1000.0}});
    Check<float>({{"0.5", true, 0.5f}, {"0.5x", false, std::nullopt}});
    // Whole numbers may carry a sign but no fraction or grouping. A number outside the type is
    // refused, not wrapped: 99999999999 exceeds the int32_t limit of 2147483647, and 256 and -1
    // lie outside 0 to 255 for uint8_t.
    Check<int32_t>({{"42", true, 42},
                    {"+7", true, 7},
                    {"-3", true, -3},
                    {"4.0", false, std::nullopt},
                    {"99999999999", false, std::nullopt},
                    {"1 000", false, std::nullopt}});
    Check<uint8_t>({{"255", true, uint8_t{255}}, {"256", false, std::nullopt}, {"-1", false, std::nullopt}});
    Check<int64_t>({{"9000000000", true, int64_t{9000000000}}});
    using Platform::Decimal;
    // FromParts(150, 2) is 150 with two decimal places, or 1.50. Exponents are refused here, so
    // "1.5e2" fails although "1e3" reads as a double.
    Check<Decimal>({{"1.50", true, Decimal::FromParts(150, 2)},
                    {" -0.25 ", true, Decimal::FromParts(-25, 2)},
                    {"7", true, Decimal(7)},
                    {"1,5", false, std::nullopt},
                    {"1 000.5", false, std::nullopt},
                    {"1.5e2", false, std::nullopt},
                    {"", false, std::nullopt},
                    {"99999999999999999999", false, std::nullopt}});
    // The locale belongs to the whole process, so it is set back for the tests that run after this
    // one.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(RemoteValueParse, BoolsEnumsAndTextsAnswerFalseOnlyWhenTheyDoNotRead) {
    Check<bool>({{"True", true, true},
                 {"false", true, false},
                 {"TRUE", true, true},
                 {"yes", false, std::nullopt},
                 {"1", false, std::nullopt},
                 {"", false, std::nullopt}});
    // Enum names must match in case, unlike bools, where "TRUE" reads. Numbers are not taken for
    // either.
    Check<FetchStatus>({{"Success", true, FetchStatus::Success},
                        {"Fetching", true, FetchStatus::Fetching},
                        {"success", false, std::nullopt},
                        {"1", false, std::nullopt},
                        {"", false, std::nullopt}});
    // Quotes at the ends are stripped, doubled ones too, and a quote inside the text stays. An
    // empty text is accepted but gives no value.
    Check<std::string>({{"\"quoted\"", true, "quoted"},
                        {"plain", true, "plain"},
                        {"\"\"a\"\"", true, "a"},
                        {"in\"side", true, "in\"side"},
                        {"", true, std::nullopt}});
}

TEST(RemoteValueParse, ListsAndRecordsComeFromPlainJson) {
    // One wrong element refuses the whole list, so no partial result comes out of [1, "x"]. An
    // empty list is a value, while "null" is accepted without one.
    Check<std::vector<int>>({{"[1, 2, 3]", true, std::vector<int>{1, 2, 3}},
                             {"[]", true, std::vector<int>{}},
                             {"[1, \"x\"]", false, std::nullopt},
                             {"not json", false, std::nullopt},
                             {"{\"$type\": \"Other\"}", false, std::nullopt},
                             {"null", true, std::nullopt}});
    using Map = std::map<std::string, int>;
    Check<Map>({{R"({"a": 1})", true, Map{{"a", 1}}},
                {"  ", false, std::nullopt},
                {"", false, std::nullopt},
                {R"({"a": "b"})", false, std::nullopt},
                {"null", true, std::nullopt}});
}

struct SpeedsEntry final : Veltrane::Core::ConfigEntryOf<SpeedsEntry> {
    MG_TYPE_NAME(SpeedsEntry, "Veltrane.Tests");
};

TEST(ConfigEntry, NameIsTheRecordsOwnClass) {
    const SpeedsEntry entry;
    // Reading the name through the base reference shows that it comes from the concrete class, and
    // without the "Veltrane.Tests" part.
    const Veltrane::Core::ConfigEntry& base = entry;
    EXPECT_EQ(base.Name(), "SpeedsEntry");
}

} // namespace
