/*
 * Pins down the JSON that an AppData section is written as, and checks that reading such text
 * gives the same section back. Writing goes through Json::ToText and reading through
 * Json::Populate, both with the object cast to DataModule. Parse serves to look at single members
 * of the written text. The cases build their own AppData objects and share no state, folder or
 * clock, so they can run in any order.
 */
#include "DataTestSupport.h"

#include "core/data/AppData.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltrane::Core;
using Platform::DateTime;
using Platform::DateTimeKind;

// The expected names are not alphabetical, so this fixes the order of the members in the text as
// well as the set. A member that is added, renamed or moved changes the saved format and fails
// here.
TEST(SectionFormat, AppDataHoldsExactlyItsSavedMembers) {
    AppData app;
    // Passed as its base class, yet the members of AppData itself must appear in the text.
    const auto json = Platform::Json::Parse(Platform::Json::ToText(static_cast<const DataModule&>(app)));
    std::vector<std::string> names;
    for (const auto& [name, value] : json.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"FirstOpen", "Gdpr", "Session", "PurchaseCount", "RewardedAdCount", "AdWatchedCount",
                                               "Music", "Sounds", "Haptic", "NoAdsBought", "BoughtProducts", "LevelsGroupsPackDatas",
                                               "AppliedTransactions", "Version"}));
    EXPECT_EQ(json["FirstOpen"], "0001-01-01T00:00:00");
    EXPECT_EQ(json["Session"]["Value"], -1);
    // An AudioState is written as its number: 0 on a new section, while 1 reads back as Muted in
    // the last test.
    EXPECT_EQ(json["Music"]["Value"], 0);
    EXPECT_TRUE(json["Version"].is_null());
    EXPECT_TRUE(json["BoughtProducts"].is_array());
    EXPECT_TRUE(json["LevelsGroupsPackDatas"].is_object());
    // Reactive members held behind their interface name their class first; NoAdsBought doesn't.
    for (const char* member : {"Gdpr", "Session", "PurchaseCount", "RewardedAdCount", "AdWatchedCount", "Music", "Sounds", "Haptic"}) {
        ASSERT_TRUE(json[member].is_object()) << member;
        EXPECT_EQ(json[member].begin().key(), "$type") << member;
    }
    EXPECT_FALSE(json["NoAdsBought"].contains("$type"));
    // Comparing the whole object also rules out any further key beside Value.
    EXPECT_EQ(json["NoAdsBought"], Platform::Json::Value::parse(R"({"Value":false})"));
}

TEST(SectionFormat, PackRecordsRoundTripThroughAppData) {
    AppData app;
    auto main = std::make_shared<LevelsGroupsPackData>();
    main->PassedLevelsGroups.SetValue(3);
    main->LevelsGroupsCount.SetValue(10);
    main->RandomLevelsGroupsChain = {4, 2, 7};
    app.LevelsGroupsPackDatas["main"] = main;
    const std::string text = Platform::Json::ToText(static_cast<const DataModule&>(app));

    AppData read;
    Platform::Json::Populate(static_cast<DataModule&>(read), text);
    // Stops the test if the record is absent, because the next line dereferences what the lookup
    // returns.
    ASSERT_EQ(read.LevelsGroupsPackDatas.count("main"), 1u);
    const auto& pack = *read.LevelsGroupsPackDatas["main"];
    EXPECT_EQ(pack.PassedLevelsGroups.Value(), 3);
    EXPECT_EQ(pack.LevelsGroupsCount.Value(), 10);
    EXPECT_EQ(pack.RandomLevelsGroupsChain, (std::vector<int32_t>{4, 2, 7}));
    // Writing the read section again must give identical text, which also covers the members not
    // compared one by one above.
    EXPECT_EQ(Platform::Json::ToText(static_cast<const DataModule&>(read)), text);
}

TEST(SectionFormat, IsoDatesWithSevenFractionDigitsRoundTrip) {
    struct Case {
        DateTime value;
        std::string text;
    };
    // A tick is a ten-millionth of a second, so 1234567 extra ticks become .1234567 and 5000000
    // become .5. MinValue is written without the trailing Z.
    const std::vector<Case> cases = {
        {DateTime(DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc).Ticks() + 1234567, DateTimeKind::Utc), "2025-03-01T09:30:00.1234567Z"},
        {DateTime(DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc).Ticks() + 1, DateTimeKind::Utc), "2025-03-01T09:30:00.0000001Z"},
        {DateTime(DateTime(2024, 2, 29, 23, 59, 59, DateTimeKind::Utc).Ticks() + 9999999, DateTimeKind::Utc),
         "2024-02-29T23:59:59.9999999Z"},
        // Trailing zeros are dropped.
        {DateTime(DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc).Ticks() + 5000000, DateTimeKind::Utc), "2025-03-01T09:30:00.5Z"},
        {DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc), "2025-03-01T09:30:00Z"},
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
    };
    for (const auto& c : cases) {
        AppData app;
        app.FirstOpen = c.value;
        const auto json = Platform::Json::Parse(Platform::Json::ToText(static_cast<const DataModule&>(app)));
        EXPECT_EQ(json["FirstOpen"], c.text);

        AppData read;
        Platform::Json::Populate(static_cast<DataModule&>(read), Platform::Json::Dump(json));
        EXPECT_EQ(read.FirstOpen.Ticks(), c.value.Ticks()) << c.text;
        // Checked apart from the ticks, so that a date which keeps its time but loses its UTC mark
        // still fails.
        EXPECT_EQ(read.FirstOpen.Kind(), c.value.Kind()) << c.text;
    }
    // Seven digits as other writers of the format give them, zeros kept.
    AppData read;
    Platform::Json::Populate(static_cast<DataModule&>(read), R"({"FirstOpen":"2025-03-01T09:30:00.0000000Z"})");
    EXPECT_EQ(read.FirstOpen, DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc));
    EXPECT_EQ(read.FirstOpen.Kind(), DateTimeKind::Utc);
}

TEST(SectionFormat, ReadingASectionSetsReactiveValuesInPlace) {
    AppData app;
    std::vector<int> sessions;
    auto subscription = app.Session.Subscribe([&](int value) { sessions.push_back(value); });
    Platform::Json::Populate(static_cast<DataModule&>(app), R"({"Session":{"Value":5},"Music":{"Value":1}})");
    // The subscriber gets -1 on subscribing and 5 from the read. Had the read replaced the
    // property with a new object, the 5 would not have reached it.
    EXPECT_EQ(sessions, (std::vector<int>{-1, 5}));
    EXPECT_EQ(app.Music.Value(), AudioState::Muted);
    // A different class name for a reactive member is not honoured.
    EXPECT_THROW(Platform::Json::Populate(static_cast<DataModule&>(app), R"({"Session":{"$type":"Evil.Type, Evil","Value":9}})"),
                 Platform::Json::JsonReadException);
    // The refused read must not have applied its 9.
    EXPECT_EQ(app.Session.Value(), 5);
}
