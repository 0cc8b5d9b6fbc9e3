/*
 * Fills objects that already exist from JSON and checks what is kept, merged, replaced or
 * announced. Most tests build a fresh Section, whose non-empty defaults are the baseline, apply
 * one or more texts to it and compare the members with those defaults. Reactive members are set in
 * place, so subscriptions made before the call still hear the new value. A read that throws must
 * leave the target and its subscribers untouched, which is why the failing texts also carry valid
 * members. Plain records follow the same rule through a copy.
 */
#include "JsonTestTypes.h"

#include "platform/reactive/Subject.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Json;
using namespace JsonTest;

namespace {

struct LevelPack {
    int Stars = 0;
    std::vector<int> Done;
    // Compares whole packs, so a field left over from an older value cannot go unnoticed.
    bool operator==(const LevelPack&) const = default;
    MG_JSON_MEMBERS(LevelPack, Stars, Done)
};

// A saved section: reactive fields and a subject make it non-copyable, so it is filled
// member by member.
class Section : public IJsonObject {
public:
    DateTime FirstOpen;
    ReactiveProperty<int> Session{-1};
    ReactiveProperty<AudioState> Music{AudioState::Enabled};
    ReactiveProperty<bool> NoAdsBought{false};
    // The list, map, array and nested record start with content so that the tests can tell kept,
    // merged, cleared and replaced apart.
    std::vector<std::string> BoughtProducts{"starter", "bundle"};
    std::map<std::string, LevelPack> Packs{{"main", LevelPack{3, {1, 2}}}};
    std::array<int, 2> Pair{7, 8};
    Reward Nested{"gems", 10};
    std::string Version;
    Subject<int> Saved; // not listed: never written or read

    MG_JSON_FRIEND;
    // The order here is the order in the written text. Session also carries a type name, written
    // as "$type" before its "Value"; the other reactive members are written with "Value" alone.
    static constexpr auto JsonMembers() {
        return std::make_tuple(Field("FirstOpen", &Section::FirstOpen),
                               Field("Session", &Section::Session).TypeName("Platform.ReactiveProperty, Platform"),
                               Field("Music", &Section::Music), Field("NoAdsBought", &Section::NoAdsBought),
                               Field("BoughtProducts", &Section::BoughtProducts), Field("Packs", &Section::Packs),
                               Field("Pair", &Section::Pair), Field("Nested", &Section::Nested), Field("Version", &Section::Version));
    }
    // Lets a Section be written and filled through an IJsonObject reference, using the table
    // above.
    MG_JSON_OBJECT(Section)
};

} // namespace

TEST(JsonPopulate, SectionShapeWithReactiveValues) {
    Section section;
    // Saved does not appear because the table leaves it out, and Music shows that an enum is
    // written as its number.
    EXPECT_EQ(ToText(section),
              R"({"FirstOpen":"0001-01-01T00:00:00","Session":{"$type":"Platform.ReactiveProperty, Platform","Value":-1},)"
              R"("Music":{"Value":0},"NoAdsBought":{"Value":false},"BoughtProducts":["starter","bundle"],)"
              R"("Packs":{"main":{"Stars":3,"Done":[1,2]}},"Pair":[7,8],"Nested":{"Id":"gems","Amount":10},"Version":""})");
}

TEST(JsonPopulate, ListsAreClearedMapsMergedArraysRecreatedNestedObjectsFilled) {
    Section section;
    Populate(section, R"({"BoughtProducts":["no_ads"],"Packs":{"loop":{"Stars":1}},"Pair":[1,2],"Nested":{"Amount":5}})");
    EXPECT_EQ(section.BoughtProducts, (std::vector<std::string>{"no_ads"}));
    ASSERT_EQ(section.Packs.size(), 2u);
    // The text does not mention "main", so merging by key leaves this pack whole.
    EXPECT_EQ(section.Packs["main"], (LevelPack{3, {1, 2}}));
    // A new key starts from LevelPack's own defaults, so Done is empty.
    EXPECT_EQ(section.Packs["loop"], (LevelPack{1, {}}));
    EXPECT_EQ(section.Pair, (std::array<int, 2>{1, 2}));
    EXPECT_EQ(section.Nested.Id, "gems"); // absent in the file: kept
    EXPECT_EQ(section.Nested.Amount, 5);
    EXPECT_EQ(section.Session.Value(), -1);
}

TEST(JsonPopulate, AMapKeyInTheFileGetsANewValue) {
    Section section;
    // Only Done is given, so Stars falls from 3 to the default 0.
    Populate(section, R"({"Packs":{"main":{"Done":[9]}}})");
    // The key's value is made anew from the file, not merged into the old record.
    EXPECT_EQ(section.Packs["main"], (LevelPack{0, {9}}));
}

TEST(JsonPopulate, ReplacingMapsDropsKeysTheJsonDoesNotHave) {
    Section section;
    // With the default options the map merges and holds both "main" and "loop". The second call
    // then has an extra key to drop.
    Populate(section, R"({"Packs":{"loop":{"Stars":1}}})");
    ASSERT_EQ(section.Packs.size(), 2u);
    ReadOptions replace;
    replace.replaceMaps = true;
    Populate(section, R"({"Packs":{"main":{"Stars":3}}})", replace);
    ASSERT_EQ(section.Packs.size(), 1u);
    // Done is empty although "main" held {1, 2} before: replacing keeps nothing of the old record,
    // not even under a key the text repeats.
    EXPECT_EQ(section.Packs["main"], (LevelPack{3, {}}));
}

TEST(JsonPopulate, ReactiveValuesAreSetInPlaceAndSubscribersHearThem) {
    Section section;
    std::vector<int> sessions;
    std::vector<AudioState> music;
    // A subscriber gets the current value at once, which is why the expected lists begin with -1
    // and Enabled before anything is read.
    auto a = section.Session.Subscribe([&](int v) { sessions.push_back(v); });
    auto b = section.Music.Subscribe([&](AudioState v) { music.push_back(v); });
    Populate(section, R"({"Session":{"Value":4},"Music":{"Value":0},"NoAdsBought":{}})");
    EXPECT_EQ(section.Session.Value(), 4);
    EXPECT_EQ(sessions, (std::vector<int>{-1, 4}));
    EXPECT_EQ(music, (std::vector<AudioState>{AudioState::Enabled})); // equal value: no publish
    EXPECT_FALSE(section.NoAdsBought.Value());                        // no "Value": unchanged
    // The observer is still attached, so the property object itself stayed and only its value
    // changed.
    EXPECT_EQ(section.Session.ObserverCount(), 1u);
}

TEST(JsonPopulate, AFailedReadChangesNothingAndNotifiesNobody) {
    Section section;
    std::vector<int> sessions;
    auto subscription = section.Session.Subscribe([&](int v) { sessions.push_back(v); });
    // Each text offers 9 for Session and also holds something that must be refused: a text for a
    // number, three elements for an array of two, a foreign "$type", a bad date, a number for a
    // text. A reader that assigned as it went along would leave the 9 behind.
    const char* failures[] = {
        R"({"Session":{"Value":9},"BoughtProducts":["x"],"Packs":{"new":{"Stars":"many"}}})",
        R"({"Session":{"Value":9},"Nested":{"Amount":1},"Pair":[1,2,3]})",
        R"({"Session":{"$type":"Other, Module","Value":9}})",
        R"({"Session":{"Value":9},"FirstOpen":"not a date"})",
        R"({"Session":{"Value":9},"Version":1})",
    };
    // The same section takes all the failures, so a leftover from any of them would show in the
    // checks after the loop.
    for (const char* text : failures) {
        EXPECT_THROW(Populate(section, text), JsonReadException) << text;
    }
    EXPECT_EQ(section.Session.Value(), -1);
    // Only the value from subscribing is there, so the 9 was not even published for a moment.
    EXPECT_EQ(sessions, (std::vector<int>{-1}));
    EXPECT_EQ(section.BoughtProducts, (std::vector<std::string>{"starter", "bundle"}));
    EXPECT_EQ(section.Packs.size(), 1u);
    EXPECT_EQ(section.Nested.Amount, 10);
    EXPECT_EQ(section.Pair, (std::array<int, 2>{7, 8}));
    EXPECT_EQ(section.FirstOpen, DateTime::MinValue());
}

TEST(JsonPopulate, ASectionReachedThroughItsBaseWritesAndReadsItsOwnMembers) {
    Section section;
    section.Session.SetValue(12);
    section.BoughtProducts = {"a"};
    // The static type is now the interface, so the members can be found only through the object's
    // own class.
    IJsonObject& base = section;
    const std::string text = ToText(base);
    EXPECT_EQ(text, ToText(section));

    Section other;
    IJsonObject& otherBase = other;
    Populate(otherBase, text);
    EXPECT_EQ(other.Session.Value(), 12);
    EXPECT_EQ(other.BoughtProducts, (std::vector<std::string>{"a"}));
}

TEST(JsonPopulate, PlainRecordsAreFilledThroughACopy) {
    Sample sample;
    sample.Bonus = std::make_shared<Reward>(Reward{"coins", 2});
    // A second holder of the same Reward reveals whether Populate writes into the shared object or
    // puts a new one in its place.
    const auto bonusBefore = sample.Bonus;
    Populate(sample, R"({"Count":10,"Tags":[],"Scores":{"B":2},"Bonus":{"Amount":7}})");
    EXPECT_EQ(sample.Count, 10);
    EXPECT_TRUE(sample.Tags.empty());
    // The text names only "B"; "A" comes from the default record and survives the merge.
    EXPECT_EQ(sample.Scores, (std::map<std::string, int>{{"A", 1}, {"B", 2}}));
    ASSERT_TRUE(sample.Bonus);
    EXPECT_EQ(sample.Bonus->Amount, 7);
    EXPECT_EQ(sample.Bonus->Id, "coins");
    // A shared object is never changed in place: whoever else holds it sees the old value.
    EXPECT_EQ(bonusBefore->Amount, 2);

    // Count is valid and precedes the bad Amount, yet neither may change.
    EXPECT_THROW(Populate(sample, R"({"Count":11,"Bonus":{"Amount":"x"}})"), JsonReadException);
    EXPECT_EQ(sample.Count, 10);
    EXPECT_EQ(sample.Bonus->Amount, 7);

    // An explicit null empties the pointer, whereas a member left out of the text keeps its value.
    Populate(sample, R"({"Bonus":null,"Note":"n"})");
    EXPECT_FALSE(sample.Bonus);
    EXPECT_EQ(sample.Note, "n");
}

TEST(JsonPopulate, InvalidTextIsAReadErrorAndChangesNothing) {
    Section section;
    // The Session value is complete and only the outer brace is missing, so nothing may be applied
    // before the whole text has been parsed.
    EXPECT_THROW(Populate(section, "{\"Session\":{\"Value\":3}"), JsonReadException);
    // Valid JSON, but an array cannot fill an object.
    EXPECT_THROW(Populate(section, "[]"), JsonReadException);
    EXPECT_EQ(section.Session.Value(), -1);
}
