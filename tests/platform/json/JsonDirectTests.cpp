// Plain records are read and written without a DOM. These tests hold that path to the general
// one: for every text both give the same record, or the same error, and the same bytes on write.
#include "platform/json/JsonDirect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace Platform::Json;

namespace {

// A negative value and a gap before 7 let the tests use numbers that fit int8_t but name no
// enumerator, such as 9.
enum class Tint : int8_t { Red = -1, Green = 0, Blue = 7 };
// 40000 is above 32767, so it survives only if the value is handled as unsigned 16-bit.
enum class Slot : uint16_t { A = 0, B = 40000 };

struct Entry {
    std::string name;
    int32_t amount = 0;
    Tint tint = Tint::Green;
    MG_JSON_MEMBERS(Entry, name, amount, tint)
};

// Gathers the member kinds the direct path has to handle: text, flag, narrow and wide integers, an
// enum, a nested record, and lists of numbers, texts, records and lists.
struct Sheet {
    std::string title;
    bool open = false;
    int8_t small = 0;
    uint16_t word = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    Slot slot = Slot::A;
    std::vector<int32_t> days;
    std::vector<std::string> notes;
    Entry head;
    std::vector<Entry> history;
    std::vector<std::vector<int32_t>> grid;
    MG_JSON_MEMBERS(Sheet, title, open, small, word, big, huge, slot, days, notes, head, history, grid)
};

// The table is written by hand because its members carry rules: id must be present, and hidden is
// set only when the options allow non-public setters. hidden starts at 5 so that a skipped
// assignment shows in the output.
struct Strict {
    std::string id;
    int32_t hidden = 5;
    int32_t seen = 0;
    MG_JSON_FRIEND;
    static constexpr auto JsonMembers() {
        return std::make_tuple(Field("id", &Strict::id).Required(), Field("hidden", &Strict::hidden).NonPublicSetter(),
                               Field("seen", &Strict::seen));
    }
};

// Stops the build if either record no longer qualifies for the direct path, since the comparisons
// below would then lose their subject.
static_assert(Detail::IsDirect<Sheet>() && Detail::IsDirect<Strict>());

// The general path's outcome: the record's compact text, or the error's type and message.
template <class T>
std::string General(std::string_view text, const ReadOptions& options = {}) {
    try {
        // The caps act while the text is parsed, the full options while the record is filled.
        // Dumping the result again compares the listed members in one string, so the records need
        // no equality operator.
        return Dump(ToValue(FromValue<T>(ParseKeepingNumberText(text, options.caps), options)));
    } catch (const JsonReadException& e) {
        // The prefix puts the kind of exception into the result, so two paths that fail with the
        // same message but different types still compare unequal.
        return std::string("read error: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("other error: ") + e.what();
    }
}

// Wraps the outcome exactly as General does. Only the reading step differs, so unequal strings
// point to that step.
template <class T>
std::string Direct(std::string_view text, const ReadOptions& options = {}) {
    try {
        return Dump(ToValue(FromTextDirect<T>(text, options)));
    } catch (const JsonReadException& e) {
        return std::string("read error: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("other error: ") + e.what();
    }
}

// Fills the record with edge values: the lowest int8_t and int64_t, the highest uint16_t and
// uint64_t, and text with quotes, a backslash, control characters and Cyrillic letters. The write,
// read and damage tests all start from it, so a change here shifts what each of them covers.
Sheet Filled() {
    Sheet sheet;
    sheet.title = "Недельная серия \"7\"\\ / \t\n";
    sheet.open = true;
    sheet.small = -128;
    sheet.word = 65535;
    sheet.big = std::numeric_limits<int64_t>::min();
    sheet.huge = std::numeric_limits<uint64_t>::max();
    sheet.slot = Slot::B;
    sheet.days = {1, -2, 3};
    // The hex escape ends at z because z is not a hex digit; a letter from a to f there would be
    // swallowed into the escape.
    sheet.notes = {"", "a\x01z", "Кристаллы"};
    sheet.head = {"Монеты", 100, Tint::Red};
    for (int i = 0; i < 12; ++i) {
        // Entry 3, for example, becomes {"entry 3", 3000, Blue}, and even indexes get Green.
        sheet.history.push_back(Entry{"entry " + std::to_string(i), i * 1000, i % 2 ? Tint::Blue : Tint::Green});
    }
    sheet.grid = {{}, {1}, {2, 3}};
    return sheet;
}

TEST(JsonDirect, WritesTheGeneralWritersBytes) {
    Sheet sheet = Filled();
    EXPECT_EQ(ToTextDirect(sheet), Dump(ToValue(sheet)));
    // The default record covers empty texts and empty lists.
    EXPECT_EQ(ToTextDirect(Sheet{}), Dump(ToValue(Sheet{})));
    // Invalid UTF-8 is replaced as the general writer replaces it.
    sheet.title = "bad \xC3\x28 and \xF0\x9F\x98 end";
    // \xC3 calls for a continuation byte and \x28 is not one; \xF0\x9F\x98 is a four-byte sequence
    // without its last byte. Both writers must replace them in the same way.
    EXPECT_EQ(ToTextDirect(sheet), Dump(ToValue(sheet)));
    // Indented text stays the general writer's.
    WriteOptions indented;
    indented.indented = true;
    EXPECT_EQ(ToTextDirect(sheet, indented), Dump(ToValue(sheet), true));
}

TEST(JsonDirect, ReadsItsOwnTextWithoutTheGeneralPath) {
    const Sheet sheet = Filled();
    const std::string text = ToText(sheet);
    Sheet read;
    // Asks the inner reader itself, whose result tells whether it coped alone. Comparing outcomes,
    // as the next tests do, could not show that.
    ASSERT_TRUE(Detail::TryReadDirect(text, read, ReadOptions{}));
    EXPECT_EQ(ToTextDirect(read), text);
}

TEST(JsonDirect, GivesTheGeneralOutcomeForEveryText) {
    const std::string filled = ToText(Filled());
    // No expected result is listed, because each text only has to give the same outcome on both
    // paths, be it a record or an error. A new text can therefore be added without working out its
    // result. The number rows step just over a limit: int8_t ends at -128 and 127, so -129 and 128
    // fall outside, and 18446744073709551616 is one more than uint64_t can hold.
    const std::vector<std::string> texts = {
        filled,
        " \r\n\t{ \"title\" : \"x\" , \"days\" : [ 1 , 2 ] } \n",
        "{}",
        "[]",
        "",
        "   ",
        "null",
        "\xEF\xBB\xBF{\"title\":\"bom\"}",
        // Members the record does not have, of every kind.
        R"({"extra":{"a":[1,2.5,-3e+7,{"b":null}],"c":"\u00e9"},"title":"t","more":[true,false,null,0.0]})",
        // Escapes, decoded or left to the general path.
        R"({"title":"a\"b\\c\/d\be\ff\ng\rh\ti"})",
        R"({"title":"\u00e9\ud83d\ude00"})",
        R"({"title":"\u0000\u001F\u00E9\u20ac\uFFFF\uE000"})",
        R"({"title":"\u00g0"})",
        R"({"title":"\u00"})",
        R"({"title":"\udc00"})",
        R"({"title":"\ud83d"})",
        R"({"title":"\x"})",
        // Nulls, and values of the wrong kind.
        R"({"title":null,"days":null,"head":null})",
        R"({"amount":null})",
        R"({"open":"true"})",
        R"({"open":1})",
        R"({"small":"5"})",
        R"({"head":{"tint":"Blue"}})",
        R"({"head":{"tint":"blue"}})",
        R"({"head":{"tint":9}})",
        R"({"title":5})",
        R"({"days":{}})",
        R"({"head":[]})",
        // Numbers at and past their limits.
        R"({"small":-128,"word":65535,"big":-9223372036854775808,"huge":18446744073709551615})",
        R"({"small":-129})",
        R"({"small":128})",
        R"({"word":-1})",
        R"({"word":-0})",
        R"({"big":9223372036854775808})",
        R"({"huge":18446744073709551616})",
        R"({"huge":-1})",
        R"({"slot":40000})",
        R"({"slot":-1})",
        R"({"head":{"tint":-128}})",
        R"({"head":{"tint":-129}})",
        R"({"small":5.0})",
        R"({"small":5.5})",
        R"({"small":1e2})",
        R"({"small":01})",
        R"({"small":-})",
        R"({"small":+1})",
        R"({"small":.5})",
        // Repeated and differently cased keys.
        R"({"title":"a","title":"b"})",
        R"({"head":{"name":"a","amount":3},"head":{"name":"b"}})",
        R"({"Title":"a"})",
        R"({"Title":"a","title":"b"})",
        R"({"title":"b","TITLE":"a"})",
        R"({"extra":1,"extra":2})",
        // Broken text.
        R"({"title":"a",})",
        R"({"title":"a"} x)",
        R"({"title":"a"}{})",
        R"({"title":"a")",
        R"({"title":"a)",
        R"({"title" "a"})",
        R"({title:"a"})",
        R"({"days":[1,]})",
        R"({"days":[1 2]})",
        R"({"open":tru})",
        R"({"open":truex})",
        R"({"x":nul})",
        "{\"title\":\"a\x01\"}",
        "{\"title\":\"a\xC3\x28\"}",
        "{\"title\":\"a\xED\xA0\x80\"}",
        "{\"title\":\"a\xF4\x90\x80\x80\"}",
        "{\"title\":\"a\xC0\xAF\"}",
        "{\"title\":\"\xE2\x82\xAC \x7F\"}",
        std::string("{\"title\":\"a\0b\"}", 14),
        std::string("{\"title\":\"a\"}\0", 14),
    };
    for (const std::string& text : texts) {
        // All texts are read as a Sheet, so a key that only Entry has, such as "amount" at the top
        // level, counts as an unknown member.
        EXPECT_EQ(Direct<Sheet>(text), General<Sheet>(text)) << text;
    }
}

TEST(JsonDirect, KeepsMemberRulesAndCaps) {
    ReadOptions hiddenOff;
    hiddenOff.nonPublicSetters = false;
    ReadOptions tight;
    // Caps this low are passed by very short texts: an object around four nested arrays is five
    // levels deep, [1,2,3,4] has four elements, and id, b, c and d make four members. The text
    // with [1,2] stays inside every cap. The one repeating "b" has five written members but two
    // distinct names, so both paths must count repeats alike.
    tight.caps.maxDepth = 3;
    tight.caps.maxArrayLength = 3;
    tight.caps.maxObjectMembers = 3;
    tight.caps.maxTextSize = 64;
    const std::vector<std::string> texts = {
        R"({"id":"a","hidden":1,"seen":2})",
        R"({"hidden":1,"seen":2})",
        R"({"ID":"a"})",
        R"({"id":"a","x":[[[[1]]]]})",
        R"({"id":"a","x":[1,2,3,4]})",
        R"({"id":"a","x":[1,2]})",
        R"({"id":"a","b":1,"c":2,"d":3})",
        R"({"id":"a","b":1,"b":2,"b":3,"b":4})",
        R"({"id":"a","long":"................................................................"})",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(Direct<Strict>(text), General<Strict>(text)) << text;
        // With the setter rule off, a given "hidden" must be treated the same way on both paths.
        EXPECT_EQ(Direct<Strict>(text, hiddenOff), General<Strict>(text, hiddenOff)) << text;
        EXPECT_EQ(Direct<Strict>(text, tight), General<Strict>(text, tight)) << text;
    }
}

// Saved texts damaged at random (bytes changed, dropped, doubled, cut): whatever the damage,
// the two paths agree.
TEST(JsonDirect, AgreesWithTheGeneralPathOnDamagedTexts) {
    const std::string base = ToText(Filled());
    // Mostly characters that mean something in JSON, plus a control byte and pieces of UTF-8
    // sequences, so the damage tends to stay close to valid text and reach deep into the readers.
    const std::string alphabet = "{}[]:,\"\\ 0123456789-+.eEtrufalsn\x01\x7F\xC3\xA9\xED\xF0u";
    // The standard fixes this generator's sequence for a given seed, so every run makes the same
    // edits and a failure can be repeated.
    std::mt19937 random(20261230);
    for (int round = 0; round < 4000; ++round) {
        std::string text = base;
        const int edits = 1 + static_cast<int>(random() % 4);
        // A cut at position 0 leaves nothing, and the remainder by a size of zero would be
        // undefined, so the loop ends once the text is empty.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            switch (random() % 4) {
            case 0: text[at] = alphabet[random() % alphabet.size()]; break;
            // Near the end fewer than the chosen one to three bytes may remain; erase then stops
            // at the end of the string.
            case 1: text.erase(at, 1 + random() % 3); break;
            case 2: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            default: text.resize(at); break;
            }
        }
        // Stops at the first disagreement instead of reporting up to 4000 of them.
        ASSERT_EQ(Direct<Sheet>(text), General<Sheet>(text)) << text;
    }
}

} // namespace
