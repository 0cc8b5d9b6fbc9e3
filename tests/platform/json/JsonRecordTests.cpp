/*
 * Converts whole records to JSON text and back, and pins down both the exact text and the rules
 * for reading it. Most tests compare ToText with a literal, read with FromText, or do both in
 * turn. Reading starts from a default-constructed record, so absent members keep their initial
 * values and maps add to what the constructor put there. Small local records isolate one concern
 * each, such as number formats, ranges or map keys, while Sample and Reward cover mixed content.
 * The last tests use clones, reference markers and the DOM to check object identity and number
 * types.
 */
#include "JsonTestTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_map>

using namespace Platform;
using namespace Platform::Json;
using namespace JsonTest;

namespace {

// F has to stay the first member: the float test cuts its value out of the text by position.
struct Numbers {
    float F = 0;
    double D = 0;
    Decimal M;
    MG_JSON_MEMBERS(Numbers, F, D, M)
};

struct Limits {
    int8_t Small = 0;
    uint16_t Unsigned = 0;
    int64_t Big = 0;
    MG_JSON_MEMBERS(Limits, Small, Unsigned, Big)
};

struct Versioned {
    std::string Version;
    int Data = 0;
    MG_JSON_FRIEND;
    static constexpr auto JsonMembers() {
        // Only Version is required; a text without Data is accepted and leaves it at 0.
        return std::make_tuple(Field("Version", &Versioned::Version).Required(), Field("Data", &Versioned::Data));
    }
};

class Guarded {
public:
    const std::string& Id() const { return _id; }
    int Visible = 0;
    void SetId(std::string id) { _id = std::move(id); }

private:
    // A recognisable start value, so a read that passes over the member can be told from one that
    // sets it.
    std::string _id = "initial";

public:
    MG_JSON_FRIEND;
    // As a member of the class, this function may name the private _id, so no public setter is
    // needed to read it.
    static constexpr auto JsonMembers() {
        return std::make_tuple(Field("Id", &Guarded::_id).NonPublicSetter(), Field("Visible", &Guarded::Visible));
    }
};

// Covers the key types a JSON object cannot hold directly, enums and integers, and two maps with
// text keys: one keeps insertion order, the other has no order of its own.
struct Keys {
    std::map<Currency, int> ByCurrency;
    std::map<AudioState, int> ByState;
    std::map<int, std::string> ByNumber;
    nlohmann::ordered_map<std::string, int> Ordered;
    std::unordered_map<std::string, int> Hashed;
    MG_JSON_MEMBERS(Keys, ByCurrency, ByState, ByNumber, Ordered, Hashed)
};

struct EnumRecord {
    Currency Kind = Currency::Coins;
    std::vector<Currency> Kinds;
    MG_JSON_MEMBERS(EnumRecord, Kind, Kinds)
};

struct Optionals {
    std::optional<std::string> Text;
    std::optional<std::vector<int>> List;
    // The unique_ptr makes the whole record move-only, so reading must be able to return it
    // without a copy.
    std::unique_ptr<Reward> Owned;
    std::array<int, 3> Fixed{1, 2, 3};
    TimeSpan Span;
    MG_JSON_MEMBERS(Optionals, Text, List, Owned, Fixed, Span)
};

} // namespace

TEST(JsonRecords, MembersAreWrittenInDeclaredOrderCompactOrIndented) {
    const Sample sample;
    EXPECT_EQ(ToText(sample), R"({"Count":3,"Speed":1.5,"Ratio":0.25,"Name":"default","Music":0,"Tags":["a","b"],)"
                              R"("Scores":{"A":1},"Note":null,"Prize":{"Id":"coins","Amount":1},"Bonus":null})");
    WriteOptions indented;
    indented.indented = true;
    const std::string text = ToText(sample.Prize, indented);
    EXPECT_EQ(text, "{\n  \"Id\": \"coins\",\n  \"Amount\": 1\n}");
}

TEST(JsonRecords, RoundTripOfAFullRecord) {
    Sample sample;
    // The values are moved away from the defaults, so a member that the writer or reader skipped
    // would break the comparison.
    sample.Count = -7;
    sample.Speed = 0.1f;
    // Neither 0.1f above nor one third is exact in binary, so equality holds only if enough digits
    // are written.
    sample.Ratio = 1.0 / 3.0;
    sample.Name = "Меч \u2013 \"sharp\"";
    sample.Music = AudioState::TemporaryMuted;
    sample.Tags = {"x"};
    sample.Scores = {{"A", 5}, {"C", 3}}; // a fresh object starts with "A": maps merge
    // An empty text must come back as an empty text and not as the default null.
    sample.Note = "";
    sample.Prize = {"gems", 40};
    sample.Bonus = std::make_shared<Reward>(Reward{"energy", 5});
    const std::string text = ToText(sample);
    const Sample back = FromText<Sample>(text);
    EXPECT_EQ(back, sample);
    // Writing the result again catches differences that the record's own equality might not look
    // at.
    EXPECT_EQ(ToText(back), text);
}

TEST(JsonRecords, ReadMatchesExactNameThenIgnoringCaseAndSkipsUnknownMembers) {
    // The looser match also works inside nested records ("prize", "amount"), and "Unknown" is
    // skipped together with everything in it.
    const Sample read = FromText<Sample>(R"({"count":9,"COUNT":8,"Count":7,"name":"lower","Unknown":{"deep":[1]},"prize":{"amount":2}})");
    EXPECT_EQ(read.Count, 7);      // exact wins over other spellings
    EXPECT_EQ(read.Name, "lower"); // no exact match: case-insensitive
    EXPECT_EQ(read.Prize.Amount, 2);
    EXPECT_EQ(read.Prize.Id, "coins"); // absent: constructor value
    EXPECT_EQ(read.Tags, (std::vector<std::string>{"a", "b"}));
}

TEST(JsonRecords, RequiredMembersAndNonPublicSetters) {
    EXPECT_EQ(FromText<Versioned>(R"({"Version":"1.2","Data":4})").Data, 4);
    try {
        FromText<Versioned>(R"({"Data":4})");
        // Reached only if nothing was thrown, so a missing error fails the test.
        ADD_FAILURE();
    } catch (const JsonReadException& e) {
        EXPECT_NE(std::string(e.what()).find("required member \"Version\""), std::string::npos) << e.what();
    }

    Guarded guarded;
    guarded.SetId("written");
    EXPECT_EQ(ToText(guarded), R"({"Id":"written","Visible":0})");
    EXPECT_EQ(FromText<Guarded>(R"({"Id":"read","Visible":1})").Id(), "read");
    ReadOptions plainParse;
    // Turning this off skips such members without an error: Id keeps "initial" while Visible is
    // still read.
    plainParse.nonPublicSetters = false;
    const Guarded parsed = FromText<Guarded>(R"({"Id":"read","Visible":1})", plainParse);
    EXPECT_EQ(parsed.Id(), "initial");
    EXPECT_EQ(parsed.Visible, 1);
}

TEST(JsonRecords, FloatsAreShortestRoundTripWithAFraction) {
    // The text uses the fewest digits that read back to the same float, so 1.17549435e-38 is
    // written as 1.1754944e-38. Whole numbers gain ".0", and very small or large values use an
    // exponent.
    const std::pair<float, std::string> cases[] = {
        {1.0f, "1.0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {100.0f, "100.0"},
        {1e-5f, "1e-05"},
        {0.0f, "0.0"},
        {3.4028235e38f, "3.4028235e+38"},
        {16777216.0f, "16777216.0"},
        {1.17549435e-38f, "1.1754944e-38"},
    };
    for (const auto& [value, text] : cases) {
        Numbers n;
        n.F = value;
        const std::string json = ToText(n);
        // The prefix {"F": is five characters long. For {"F":0.1,"D":... the first comma is at
        // index 8, so three characters, "0.1", are taken from index 5.
        EXPECT_EQ(json.substr(5, json.find(',') - 5), text) << json;
        EXPECT_EQ(FromText<Numbers>(json).F, value) << text;
    }
    Numbers d;
    // As doubles this sum is not 0.3, and it takes 17 digits to read back unchanged.
    d.D = 0.1 + 0.2;
    EXPECT_EQ(ToText(d), R"({"F":0.0,"D":0.30000000000000004,"M":0})");
}

TEST(JsonRecords, DecimalsKeepTheirScaleAndEveryDigit) {
    // Includes a trailing zero, eighteen decimal places and the lowest int64_t value, which a
    // detour through a double would not all preserve.
    for (const char* text : {"1.50", "0", "-0.5", "100", "123456789012.345678", "0.000000000000000001", "-9223372036854775808"}) {
        Numbers n;
        n.M = Decimal::Parse(text);
        const std::string json = ToText(n);
        EXPECT_EQ(json, std::string(R"({"F":0.0,"D":0.0,"M":)") + text + "}");
        const Numbers back = FromText<Numbers>(json);
        // Compares the spelling, so a trailing zero lost from "1.50" would show.
        EXPECT_EQ(back.M.ToString(), text);
    }
    // Other spellings read too.
    EXPECT_EQ(FromText<Numbers>(R"({"M":"2.50"})").M.ToString(), "2.50");
    // An exponent is worked out to 100, while 1e30 on the next line is refused rather than cut to
    // fit.
    EXPECT_EQ(FromText<Numbers>(R"({"M":1e2})").M, Decimal(100));
    EXPECT_THROW(FromText<Numbers>(R"({"M":1e30})"), JsonReadException);
}

TEST(JsonRecords, NanAndInfinityAreRejected) {
    Numbers n;
    n.F = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(ToText(n), JsonWriteException);
    // Puts F back to a valid value so that only the infinity in D can cause the next exception.
    n.F = 0;
    n.D = std::numeric_limits<double>::infinity();
    EXPECT_THROW(ToText(n), JsonWriteException);
    // 1e39 fits a double but is above the largest float, about 3.4e38, and 1e999 is too large even
    // for a double. The quoted names are refused as well.
    for (const char* text : {R"({"F":"NaN"})", R"({"D":"-Infinity"})", R"({"F":1e39})", R"({"D":1e999})"}) {
        EXPECT_THROW(FromText<Numbers>(text), JsonReadException) << text;
    }
}

TEST(JsonRecords, IntegersAreRangeChecked) {
    const Limits ok = FromText<Limits>(R"({"Small":-128,"Unsigned":65535,"Big":-9223372036854775808})");
    EXPECT_EQ(ok.Small, -128);
    EXPECT_EQ(ok.Unsigned, 65535);
    EXPECT_EQ(ok.Big, std::numeric_limits<int64_t>::min());
    // A number inside a text and a fraction of zero are both accepted as integers.
    EXPECT_EQ(FromText<Limits>(R"({"Small":"12","Big":3.0})").Big, 3);
    // Values one past a limit, such as 128 for int8_t, are errors and do not wrap round. So are a
    // real fraction, a text without a number, and a boolean.
    for (const char* text : {R"({"Small":128})", R"({"Unsigned":-1})", R"({"Unsigned":65536})", R"({"Big":1.5})", R"({"Big":"x"})",
                             R"({"Big":true})", R"({"Big":9223372036854775808})"}) {
        EXPECT_THROW(FromText<Limits>(text), JsonReadException) << text;
    }
}

TEST(JsonRecords, ErrorsNameThePath) {
    try {
        FromText<Sample>(R"({"Tags":["a",5]})");
        ADD_FAILURE();
    } catch (const JsonReadException& e) {
        // Indexes in the path count from zero, so the 5, the second element, is at [1]. The whole
        // message is compared, so rewording it breaks this test.
        EXPECT_EQ(std::string(e.what()), "$.Tags[1]: expected a text, found a number");
    }
    try {
        FromText<Sample>(R"({"Prize":{"Amount":"lots"}})");
        ADD_FAILURE();
    } catch (const JsonReadException& e) {
        EXPECT_EQ(std::string(e.what()), "$.Prize.Amount: \"lots\" is not a whole number");
    }
}

TEST(JsonRecords, EnumsAreNumbersAndReadFromNumberTextOrName) {
    EnumRecord e;
    e.Kind = Currency::Energy;
    e.Kinds = {Currency::Gems, Currency::Coins};
    EXPECT_EQ(ToText(e), R"({"Kind":5,"Kinds":[1,0]})");
    // Names are accepted as "gems" or "Gems", and a number may also arrive as text: "5" gives
    // Energy.
    const std::pair<const char*, Currency> reads[] = {
        {R"({"Kind":1})", Currency::Gems},          {R"({"Kind":"gems"})", Currency::Gems}, {R"({"Kind":"Gems"})", Currency::Gems},
        {R"({"Kind":"energy"})", Currency::Energy}, {R"({"Kind":"5"})", Currency::Energy},
    };
    for (const auto& [text, expected] : reads) {
        EXPECT_EQ(FromText<EnumRecord>(text).Kind, expected) << text;
    }
    // An unknown name is an error and does not fall back to the default Coins.
    EXPECT_THROW(FromText<EnumRecord>(R"({"Kind":"rubies"})"), JsonReadException);
    EXPECT_THROW(FromText<EnumRecord>(R"({"Kind":300})"), JsonReadException); // over int8_t
}

TEST(JsonRecords, MapKeysAreTextsAndOrderedMapsKeepTheirOrder) {
    Keys keys;
    keys.ByCurrency = {{Currency::Gems, 2}, {Currency::Energy, 5}};
    keys.ByState = {{AudioState::Muted, 1}};
    keys.ByNumber = {{-3, "minus"}, {10, "ten"}};
    // Inserted in an order that is not alphabetical, so sorting anywhere on the way would be
    // noticed.
    keys.Ordered["zeta"] = 1;
    keys.Ordered["alpha"] = 2;
    keys.Ordered["mid"] = 3;
    // A hash map has no dependable order, so its keys are written sorted to keep the text stable.
    keys.Hashed = {{"b", 2}, {"a", 1}, {"c", 3}};
    const std::string text = ToText(keys);
    // As values enums are written as numbers, but as keys Currency uses its names while AudioState
    // uses its number, here "1".
    EXPECT_EQ(text, R"({"ByCurrency":{"gems":2,"Energy":5},"ByState":{"1":1},"ByNumber":{"-3":"minus","10":"ten"},)"
                    R"("Ordered":{"zeta":1,"alpha":2,"mid":3},"Hashed":{"a":1,"b":2,"c":3}})");
    const Keys back = FromText<Keys>(text);
    EXPECT_EQ(back.ByCurrency, keys.ByCurrency);
    EXPECT_EQ(back.ByState, keys.ByState);
    EXPECT_EQ(back.ByNumber, keys.ByNumber);
    EXPECT_EQ(back.Hashed, keys.Hashed);
    // Walks the map in its own order to show that reading also keeps the order of the text.
    std::vector<std::string> order;
    for (const auto& [key, value] : back.Ordered) {
        order.push_back(key);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    // Keys are converted to the map's key type, and a key that does not convert fails the whole
    // read.
    EXPECT_THROW(FromText<Keys>(R"({"ByNumber":{"x":"y"}})"), JsonReadException);
    EXPECT_THROW(FromText<Keys>(R"({"ByCurrency":{"rubies":1}})"), JsonReadException);
}

TEST(JsonRecords, OptionalAndEmptyStayDistinctAndAbsentReferencesAreNull) {
    Optionals o;
    EXPECT_EQ(ToText(o), R"({"Text":null,"List":null,"Owned":null,"Fixed":[1,2,3],"Span":"00:00:00"})");
    o.Text = "";
    o.List = std::vector<int>{};
    o.Owned = std::make_unique<Reward>();
    // One day, 2 hours, 3 minutes, 4 seconds and 5 milliseconds become 1.02:03:04.0050000: the day
    // goes before a dot, and the fraction has seven digits.
    o.Span = TimeSpan(1, 2, 3, 4, 5);
    const std::string text = ToText(o);
    EXPECT_EQ(text, R"({"Text":"","List":[],"Owned":{"Id":"coins","Amount":1},"Fixed":[1,2,3],"Span":"1.02:03:04.0050000"})");
    const Optionals back = FromText<Optionals>(text);
    // Confirms that all three hold something before the next lines dereference them.
    ASSERT_TRUE(back.Text && back.List && back.Owned);
    EXPECT_TRUE(back.Text->empty());
    EXPECT_TRUE(back.List->empty());
    EXPECT_EQ(back.Span, o.Span);
    // A fixed array needs exactly its own number of elements; two for three is an error, and the
    // default is not used to fill the gap.
    EXPECT_THROW(FromText<Optionals>(R"({"Fixed":[1,2]})"), JsonReadException);
    // A shorter fraction is accepted on reading, and the leading minus applies to the whole span.
    EXPECT_EQ(FromText<Optionals>(R"({"Span":"-00:00:01.5"})").Span, TimeSpan::FromSeconds(-1.5));
}

TEST(JsonRecords, ValuesOfTheWrongKindAreReadErrors) {
    // Texts are not made from other kinds: 5 for Note is refused, although a number written as
    // text is accepted for an integer.
    for (const char* text :
         {R"({"Tags":"a"})", R"({"Scores":[1]})", R"({"Prize":3})", R"({"Name":{}})", R"([1])", R"({"Music":true})", R"({"Note":5})"}) {
        EXPECT_THROW(FromText<Sample>(text), JsonReadException) << text;
    }
}

TEST(JsonRecords, DeepCloneCopiesObjectsBehindPointers) {
    Sample sample;
    sample.Bonus = std::make_shared<Reward>(Reward{"gems", 3});
    Sample copy = DeepClone(sample);
    // The records compare equal although their Bonus pointers differ, so Sample's equality looks
    // at the object behind the pointer.
    EXPECT_EQ(copy, sample);
    ASSERT_TRUE(copy.Bonus);
    EXPECT_NE(copy.Bonus.get(), sample.Bonus.get());
    // Changing the copy and then looking at the source proves that the two share no Reward.
    copy.Bonus->Amount = 99;
    EXPECT_EQ(sample.Bonus->Amount, 3);
}

namespace {
struct Board {
    std::shared_ptr<Reward> First;
    std::shared_ptr<Reward> Second;
    std::vector<std::shared_ptr<Reward>> All;
    MG_JSON_MEMBERS(Board, First, Second, All)
};
} // namespace

TEST(JsonRecords, DeepCloneKeepsSharedObjectsShared) {
    Board board;
    board.First = std::make_shared<Reward>(Reward{"gems", 1});
    board.Second = board.First;
    // Mixes an object of its own, the one First and Second already share, and a null, so the clone
    // has to handle each inside a list.
    board.All = {std::make_shared<Reward>(), board.First, nullptr};
    const Board copy = DeepClone(board);
    ASSERT_TRUE(copy.First);
    // Comparing shared_ptr values compares addresses, so these checks are about identity and not
    // equal content.
    EXPECT_EQ(copy.First, copy.Second);
    EXPECT_NE(copy.First, board.First);
    ASSERT_EQ(copy.All.size(), 3u);
    EXPECT_EQ(copy.All[1], copy.First);
    EXPECT_NE(copy.All[0], copy.First);
    EXPECT_FALSE(copy.All[2]);

    // Ids are handed out on first sight in writing order: First gets "1", Second only refers to
    // it, and the first element of All gets "2".
    WriteOptions options;
    options.preserveReferences = true;
    EXPECT_EQ(ToText(board, options), R"({"First":{"$id":"1","Id":"gems","Amount":1},"Second":{"$ref":"1"},)"
                                      R"("All":[{"$id":"2","Id":"coins","Amount":1},{"$ref":"1"},null]})");
    ReadOptions read;
    read.preserveReferences = true;
    // No object with the id "9" has been read, so the reference cannot be resolved and the read
    // fails.
    EXPECT_THROW(FromText<Board>(R"({"First":{"$ref":"9"}})", read), JsonReadException);
    // Without the option the markers are plain unknown members: each object stands alone.
    const Board plain = FromText<Board>(R"({"First":{"$id":"1","Amount":4},"Second":{"$ref":"1"}})");
    EXPECT_EQ(plain.First->Amount, 4);
    // Second's object holds nothing but an unknown member, so it keeps Reward's default Amount of
    // 1 instead of First's 4.
    EXPECT_EQ(plain.Second->Amount, 1);
}

TEST(JsonRecords, ToValueGivesAStandardDom) {
    Numbers n;
    n.F = 0.1f;
    n.M = Decimal::Parse("2.50");
    const Value dom = ToValue(n);
    EXPECT_TRUE(dom["F"].is_number_float());
    // Widening 0.1f directly would give about 0.10000000149, which this check would reject. The
    // DOM therefore holds the double nearest to the float's shortest text.
    EXPECT_DOUBLE_EQ(dom["F"].get<double>(), 0.1);
    // In the DOM a decimal is an ordinary number, so its value can be read as a double.
    EXPECT_DOUBLE_EQ(dom["M"].get<double>(), 2.5);
    // Narrowing the double again yields the original float.
    EXPECT_EQ(FromValue<Numbers>(dom).F, 0.1f);
}
