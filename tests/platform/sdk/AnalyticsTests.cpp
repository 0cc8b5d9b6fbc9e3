#include "tests/platform/sdk/SdkWorld.h"

#include "platform/json/JsonText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace Platform;
using SdkTests::SdkWorld;

namespace {

// getline yields no extra entry for a final newline, so the vector's size is the number of events.
// Text from a file that could not be read is empty and gives no lines.
std::vector<Json::Value> Lines(const std::string& text) {
    std::vector<Json::Value> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::Parse(line));
    }
    return lines;
}

TEST(AnalyticsStandIns, EachEventIsOneLineWithItsPairsInOrderFrameAndTime) {
    SdkWorld world;
    // The frames run before any event is logged, so the frame field must read 4. The utc field
    // stays at noon because the world's clock does not move with the frames.
    world.Frames(4);
    world.sdk->FirstAnalytics().LogEvent("level_open", {{"zeta", "1"}, {"alpha", "two"}, {"mid", ""}});
    world.sdk->FirstAnalytics().LogEvent("empty", {});
    world.sdk->SecondAnalytics().ReportEvent("level_open", R"({"zeta":"1","alpha":"two"})");
    world.sdk->SecondAnalytics().ReportEvent("broken", "not json");
    world.sdk->GetAttribution().SendEvent("first_engine");
    world.sdk->GetAttribution().SendEvent("purchase", "4");

    const auto first = Lines(world.ReadData(AnalyticsFirst::File));
    ASSERT_EQ(first.size(), 2u);
    // Comparing the dumped text checks the order of the pairs too: zeta stays ahead of alpha, and
    // the empty value of mid is kept.
    EXPECT_EQ(Json::Dump(first[0]["params"]), R"({"zeta":"1","alpha":"two","mid":""})");
    EXPECT_EQ(first[0]["name"], "level_open");
    EXPECT_EQ(first[0]["frame"], 4);
    EXPECT_EQ(first[0]["utc"], "2024-01-01T12:00:00.0000000Z");
    EXPECT_EQ(Json::Dump(first[1]["params"]), "{}");

    const auto second = Lines(world.ReadData(AnalyticsSecond::File));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(Json::Dump(second[0]["params"]), R"({"zeta":"1","alpha":"two"})");
    // Text that does not parse is still recorded, as a plain string under "json", so a bad payload
    // does not cost the event its line.
    EXPECT_EQ(second[1]["json"], "not json");

    const auto attribution = Lines(world.ReadData(Attribution::File));
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_FALSE(attribution[0].contains("value"));
    EXPECT_EQ(attribution[1]["value"], "4");
}

TEST(AnalyticsStandIns, NetworkAWritesNothingWhileCollectionIsOff) {
    SdkWorld world;
    world.sdk->FirstAnalytics().SetCollectionEnabled(false);
    world.sdk->FirstAnalytics().LogEvent("dropped", {});
    // Switching collection on again does not bring back the event logged while it was off; the
    // single line is "kept".
    world.sdk->FirstAnalytics().SetCollectionEnabled(true);
    world.sdk->FirstAnalytics().LogEvent("kept", {});
    const auto lines = Lines(world.ReadData(AnalyticsFirst::File));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "kept");
}

TEST(SmallStandIns, SocialAndDependencyCheckAnswerOnceAsScripted) {
    struct Case {
        std::map<std::string, std::string> settings;
        bool initialized;
        DependencyStatus status;
        // 0 stands for a scripted hang, where no callback comes. The status of such a row is then
        // a filler that is not compared.
        int answers;
    };
    const std::vector<Case> cases{
        {{}, true, DependencyStatus::Available, 1},
        {{{"sdk.social.init", "fail"}, {"sdk.dependencies.check", "unavailable"}}, false, DependencyStatus::UnavailableOther, 1},
        {{{"sdk.social.init", "hang"}, {"sdk.dependencies.check", "hang"}}, false, DependencyStatus::Available, 0},
    };
    for (const Case& c : cases) {
        SdkWorld world(c.settings);
        int inits = 0;
        std::vector<DependencyStatus> statuses;
        world.sdk->GetSocial().Init([&inits] { ++inits; });
        world.sdk->Dependencies().CheckAndFixDependencies([&statuses](DependencyStatus s) { statuses.push_back(s); });
        world.Frames(300);
        EXPECT_EQ(inits, c.answers);
        EXPECT_EQ(world.sdk->GetSocial().IsInitialized(), c.initialized);
        ASSERT_EQ(static_cast<int>(statuses.size()), c.answers);
        if (c.answers == 1) {
            EXPECT_EQ(statuses[0], c.status);
        }
    }
}

} // namespace
