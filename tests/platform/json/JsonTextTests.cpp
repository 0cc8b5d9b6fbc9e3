/*
 * Checks the text layer in both directions: parsing under caps, compact and indented writing, and
 * parsing that keeps the spelling of numbers. Small builders make text of an exact depth or
 * length, so a test can stand right at a limit and one step past it. The fixture routes logging
 * into a recording sink, which lets a test check the logged warning as well as the exception.
 */
#include "platform/base/LogService.h"
#include "platform/json/JsonText.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Json;

namespace {

// The scope is built from logService, so it is declared after it and destroyed before it. SetUp
// runs once the members are constructed, so the sink already exists when it is added.
class JsonTextTest : public ::testing::Test {
protected:
    void SetUp() override { logService.AddSink(log); }
    LogService logService;
    std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
    LogService::Scope scope{logService};
};

// Nested(2) gives "[[]]": the innermost array is empty, so the depth equals the number of opening
// brackets.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// ArrayOf(3) gives "[1,1,1]", and ArrayOf(0) gives "[]".
std::string ArrayOf(size_t count) {
    std::string text = "[";
    for (size_t i = 0; i < count; ++i) {
        text += i ? ",1" : "1";
    }
    return text + "]";
}

// ObjectOf(2) gives {"k0":1,"k1":1}. The numbered keys are distinct, so no member is lost as a
// duplicate and the count is exact.
std::string ObjectOf(size_t count) {
    std::string text = "{";
    for (size_t i = 0; i < count; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    }
    return text + "}";
}

} // namespace

TEST_F(JsonTextTest, CapsAreReadErrorsAndLogged) {
    // The limits are inclusive: 8 levels, 10 items and 20 members pass, while 9, 11 and 21 fail.
    // The text for those cases stays well under 1000 characters, so the size cap can't be what
    // refuses it.
    JsonCaps caps;
    caps.maxDepth = 8;
    caps.maxArrayLength = 10;
    caps.maxObjectMembers = 20;
    caps.maxTextSize = 1000;

    EXPECT_NO_THROW(Parse(Nested(8), caps));
    EXPECT_NO_THROW(Parse(ArrayOf(10), caps));
    EXPECT_NO_THROW(Parse(ObjectOf(20), caps));

    const std::pair<std::string, std::string> overCaps[] = {
        {Nested(9), "nesting deeper than 8"},
        {ArrayOf(11), "more than 10 items"},
        {"{\"a\":" + ArrayOf(11) + "}", "more than 10 items"},
        {ObjectOf(21), "more than 20 members"},
        {"\"" + std::string(1000, 'x') + "\"", "over the limit of 1000"},
    };
    for (const auto& [text, message] : overCaps) {
        // Caught by hand instead of with EXPECT_THROW, because the message has to name the cap
        // that was hit.
        try {
            Parse(text, caps);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const JsonReadException& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
        EXPECT_TRUE(log->Contains(LogLevel::Warning, message)) << message;
    }
}

// A value nested past the parser's depth cap is a write error (not a stack overflow), however
// deep it goes; at the cap it is written and reads back.
TEST_F(JsonTextTest, WritingHoldsTheDepthCap) {
    // Read from the default caps, so the test follows the limit that Parse applies when it is
    // given none.
    const size_t cap = JsonCaps{}.maxDepth;
    // Builds from the inside out with a loop, so even 200,000 levels need no recursion here. Depth
    // 1 is a bare array, and each further level wraps the value once; the innermost value is an
    // array in the object form too.
    auto nested = [](size_t depth, bool objects) {
        Value value = Value::array();
        for (size_t i = 1; i < depth; ++i) {
            Value outer = objects ? Value::object() : Value::array();
            if (objects) {
                outer["k"] = std::move(value);
            } else {
                outer.push_back(std::move(value));
            }
            value = std::move(outer);
        }
        return value;
    };
    for (bool objects : {false, true}) {
        for (bool indented : {false, true}) {
            const std::string text = Dump(nested(cap, objects), indented);
            EXPECT_EQ(Parse(text), nested(cap, objects));
            // cap + 1 pins the exact boundary, and the huge depth shows that the refusal does not
            // depend on being close to it.
            for (size_t depth : {cap + 1, size_t{200'000}}) {
                try {
                    Dump(nested(depth, objects), indented);
                    ADD_FAILURE() << "written at depth " << depth;
                } catch (const JsonWriteException& e) {
                    EXPECT_NE(std::string(e.what()).find("deeper than " + std::to_string(cap)), std::string::npos) << e.what();
                }
            }
        }
    }
}

TEST_F(JsonTextTest, InvalidJsonIsAReadError) {
    // Among these, the \xC3\x28 text is a lead byte without its continuation byte, and "1 2" is a
    // complete value followed by more text.
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "{'a':1}", "NaN", "[Infinity]", "\"\xC3\x28\"", "1 2"}) {
        EXPECT_THROW(Parse(text), JsonReadException) << text;
    }
}

TEST_F(JsonTextTest, DuplicateKeysKeepTheFirstPlaceAndTheLastValue) {
    const Value small = Parse(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(Dump(small), R"({"a":3,"b":2})");
    // Past the linear-search size the index must agree.
    std::string text = ObjectOf(40);
    // Swaps the closing brace for a comma to append one more member. Of the 41 members written, 40
    // remain, because "k3" is already there.
    text.back() = ',';
    text += "\"k3\":99}";
    const Value large = Parse(text);
    EXPECT_EQ(large.size(), 40u);
    EXPECT_EQ(large["k3"], 99);
    EXPECT_EQ(large.begin().key(), "k0");
}

TEST_F(JsonTextTest, MembersKeepTheirOrder) {
    // The keys are out of alphabetical order at both levels, so an object that sorted its members
    // would fail.
    const std::string text = R"({"z":1,"a":{"y":[1,2,{"c":null,"b":true}],"x":"s"},"m":-5})";
    EXPECT_EQ(Dump(Parse(text)), text);
}

TEST_F(JsonTextTest, IndentedFormIsTwoSpaces) {
    const Value value = Parse(R"({"a":1,"b":[1,{"c":"d"}],"e":{},"f":[]})");
    EXPECT_EQ(Dump(value, true), "{\n"
                                 "  \"a\": 1,\n"
                                 "  \"b\": [\n"
                                 "    1,\n"
                                 "    {\n"
                                 "      \"c\": \"d\"\n"
                                 "    }\n"
                                 "  ],\n"
                                 "  \"e\": {},\n"
                                 "  \"f\": []\n"
                                 "}");
}

TEST_F(JsonTextTest, StringsAreEscapedAndNonAsciiIsVerbatim) {
    Value value = Value::object();
    value["t"] = std::string("q\"b\\n\n\t\r\b\f\x01 Уровень \u2011\u2013 /");
    EXPECT_EQ(Dump(value), "{\"t\":\"q\\\"b\\\\n\\n\\t\\r\\b\\f\\u0001 Уровень \u2011\u2013 /\"}");
    EXPECT_EQ(Parse(Dump(value)), value);
}

TEST_F(JsonTextTest, InvalidUtf8IsReplacedSoTheOutputAlwaysParses) {
    Value value = Value::object();
    // The literal is split because a hex escape takes in every hex digit that follows: "\xFFb"
    // would be a single escape. The \xED\xA0\x80 run encodes a surrogate, which UTF-8 forbids, and
    // yields three replacements, one for each byte. The four-byte character at the end is valid
    // and stays.
    value["bad"] = std::string("a\xFF"
                               "b\xC3"
                               "c\xED\xA0\x80"
                               "d\xF0\x9F\x98\x80");
    const std::string text = Dump(value);
    EXPECT_EQ(text, "{\"bad\":\"a\xEF\xBF\xBD"
                    "b\xEF\xBF\xBD"
                    "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                    "d\xF0\x9F\x98\x80\"}");
    EXPECT_NO_THROW(Parse(text));
}

TEST_F(JsonTextTest, NumbersAndRawNumberText) {
    // The largest unsigned 64-bit integer must not pass through a double, which would round it.
    // 1e3 comes back as 1000.0 because a plain Parse keeps the value, not its spelling.
    EXPECT_EQ(Dump(Parse("[1,-2,18446744073709551615,1.5,1e3,0.1]")), "[1,-2,18446744073709551615,1.5,1000.0,0.1]");
    const Value kept = ParseKeepingNumberText("[1.50,2,1e3]");
    ASSERT_TRUE(RawNumberText(kept[0]));
    EXPECT_EQ(*RawNumberText(kept[0]), "1.50");
    // The integer has no raw text, yet it still dumps as "2".
    EXPECT_FALSE(RawNumberText(kept[1]));
    EXPECT_EQ(Dump(kept), "[1.50,2,1e3]");
    EXPECT_FALSE(RawNumberText(Parse("1.50")));
    Value bad = 1.0;
    // JSON has no spelling for NaN, so the write fails instead of producing text that Parse would
    // refuse.
    bad = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(Dump(bad), JsonWriteException);
}
