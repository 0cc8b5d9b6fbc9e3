/*
 * Checks the saved progress through the locations and the rules of their configuration, without a
 * scene. Points go into LocationsData, are spent on the current construction, and a completion
 * moves on to the next construction, then to the next location, and at last to replays in a drawn
 * order. The fixture shares one config object with the data, so a test can change the configured
 * locations under it; a test has to call FreshStart or Load before it plays. The last two tests
 * stand apart: one reads the config's own problem list, the other the flight curve of BuildButton.
 */
#include "construction/BuildButton.h"
#include "construction/LocationsData.h"
#include "construction/MetaLocationsConfig.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/base/Random.h"
#include "platform/json/Json.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using namespace Veltrane::Meta;

// Keeps the constructions in the order given, which is the order in which they are built.
LocationConfig Location(LocationType type, std::vector<std::pair<ConstructionType, int32_t>> constructions) {
    LocationConfig config;
    config.LocationType = type;
    config.Location = "Meta/Test";
    for (auto [construction, price] : constructions) {
        Settings::ConstructionSettings settings;
        settings.ConstructionType = construction;
        settings.Price = price;
        config.ConstructionSettings.push_back(settings);
    }
    return config;
}

// L1 [A 5, B 3] and two more locations, a recorded log and a seeded random service.
struct LocationsFixture : ::testing::Test {
    Platform::LogService log;
    std::shared_ptr<Platform::RecordingLogSink> lines = std::make_shared<Platform::RecordingLogSink>();
    // Declared after the log it refers to, so the scope ends before the log is destroyed.
    Platform::LogService::Scope logScope{log};
    Platform::Random random{7};
    std::shared_ptr<MetaLocationsConfig> config = std::make_shared<MetaLocationsConfig>();
    std::shared_ptr<LocationsData> data = std::make_shared<LocationsData>();

    LocationsFixture() {
        log.AddSink(lines);
        config->_locationConfigs = {
            Location(LocationType::Location1, {{ConstructionType::Construction1, 5}, {ConstructionType::Construction2, 3}}),
            Location(LocationType::Location2, {{ConstructionType::Construction1, 2}}),
            Location(LocationType::Location3, {{ConstructionType::Construction1, 2}})};
        data->Construct(config, random);
    }
    // Defaults first, then ModuleLoaded, just as Load puts the JSON in first: the load step works
    // on members that are already filled.
    void FreshStart() {
        data->SetCustomDefaultValues();
        data->ModuleLoaded();
    }
    // Pays one point at a time and tries to complete after each, so a sum may run across
    // constructions: Spend(8) on L1 fills A with 5, moves on, and fills B with 3. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void Spend(int32_t points) {
        data->AddConstructionPoint(points);
        for (int32_t i = 0; i < points; ++i) {
            ASSERT_TRUE(data->TrySubtractLocationPoints(1));
            bool locationDone = false;
            data->TryCompleteCurrentConstruction(locationDone);
        }
    }
    // A saved file: the members as JSON, then the load.
    void Load(const std::string& json) {
        Platform::Json::Populate(static_cast<Veltrane::Core::DataModule&>(*data), json);
        data->ModuleLoaded();
    }
    bool Logged(std::string_view part) const { return lines->Contains(part); }
};

TEST_F(LocationsFixture, AFreshStartPlaysTheFirstLocationFromZero) {
    FreshStart();
    EXPECT_EQ(data->CurrentLocation.Item1, LocationType::Location1);
    ASSERT_TRUE(data->CurrentLocation.Item2);
    ASSERT_EQ(data->CurrentLocation.Item2->size(), 2u);
    // The same object, not an equal copy: fullness added through CurrentConstruction must show up
    // in the location's list, which is what the config's prices are held against.
    EXPECT_EQ(data->CurrentConstruction, data->CurrentLocation.Item2->front());
    EXPECT_EQ(data->CurrentConstruction->ConstructionType, ConstructionType::Construction1);
    EXPECT_EQ(data->BuildingPoints.Value(), 0);
}

TEST_F(LocationsFixture, SpendsNeverMoreThanThereAre) {
    FreshStart();
    EXPECT_FALSE(data->TrySubtractLocationPoints(1)) << "no points";
    data->AddConstructionPoint(2);
    EXPECT_FALSE(data->TrySubtractLocationPoints(0));
    EXPECT_FALSE(data->TrySubtractLocationPoints(-1));
    EXPECT_TRUE(data->TrySubtractLocationPoints(3));
    EXPECT_EQ(data->BuildingPoints.Value(), 0);
    EXPECT_EQ(data->CurrentConstruction->Fullness, 2) << "a spend of 3 with 2 points adds 2";
    // With nothing to build, a refused spend must leave the point where it was.
    data->CurrentConstruction = nullptr;
    data->AddConstructionPoint(1);
    EXPECT_FALSE(data->TrySubtractLocationPoints(1)) << "no current construction";
    EXPECT_EQ(data->BuildingPoints.Value(), 1);
}

TEST_F(LocationsFixture, AddConstructionPointRefusesBelowOneAndSaturates) {
    FreshStart();
    struct Case {
        int32_t start;
        int32_t add;
        bool taken;
        int32_t after;
    };
    const int32_t max = std::numeric_limits<int32_t>::max();
    // The start value is set directly, so only the addition is under test. At max - 2, adding 10
    // would overflow int32_t; the sum stops at max and the points still count as taken, even when
    // the start is max already.
    for (const Case& c :
         {Case{0, 3, true, 3}, Case{5, 0, false, 5}, Case{5, -1, false, 5}, Case{max - 2, 10, true, max}, Case{max, 1, true, max}}) {
        data->BuildingPoints.SetValue(c.start);
        EXPECT_EQ(data->AddConstructionPoint(c.add), c.taken) << c.start << " + " << c.add;
        EXPECT_EQ(data->BuildingPoints.Value(), c.after) << c.start << " + " << c.add;
    }
}

TEST_F(LocationsFixture, CompletionMovesToTheNextConstructionOnlyWhenPaid) {
    FreshStart();
    data->CurrentConstruction->Fullness = 4;
    // Starts as true so that the false expected below must have been written by the method:
    // construction 2 is still open when construction 1 reaches its 5.
    bool locationDone = true;
    EXPECT_FALSE(data->TryCompleteCurrentConstruction(locationDone));
    data->CurrentConstruction->Fullness = 5;
    EXPECT_TRUE(data->TryCompleteCurrentConstruction(locationDone));
    EXPECT_FALSE(locationDone);
    EXPECT_EQ(data->CurrentConstruction->ConstructionType, ConstructionType::Construction2);
}

TEST_F(LocationsFixture, TheFirstPassFollowsTheConfigThenTheChainCycles) {
    FreshStart();
    // The prices are 5 + 3 = 8 for L1 and 2 each for L2 and L3, so each Spend finishes exactly one
    // location. After the third, a chain of the three is drawn and the current location is taken
    // out of it, which leaves two.
    Spend(8);
    EXPECT_EQ(data->CurrentLocation.Item1, LocationType::Location2);
    Spend(2);
    EXPECT_EQ(data->CurrentLocation.Item1, LocationType::Location3);
    EXPECT_FALSE(data->RepeatModeEnabled);
    Spend(2);
    EXPECT_TRUE(data->RepeatModeEnabled);
    EXPECT_EQ(data->CompletedLocations.size(), 3u);
    EXPECT_EQ(data->LocationRepeatChain.size(), 2u);
    EXPECT_EQ(std::count(data->LocationRepeatChain.begin(), data->LocationRepeatChain.end(), data->CurrentLocation.Item1), 0);
    // Three more completions use the chain up and start a new one.
    std::vector<LocationType> played{data->CurrentLocation.Item1};
    for (int i = 0; i < 2; ++i) {
        // The replay order is drawn at random, so the price is looked up for whichever location is
        // current. Two completions empty the chain of two, and played then holds each location
        // once in some order, hence the sort before comparing.
        const LocationConfig* current = config->FindLocation(data->CurrentLocation.Item1);
        int32_t price = 0;
        for (const auto& s : current->ConstructionSettings) price += s.Price;
        Spend(price);
        played.push_back(data->CurrentLocation.Item1);
    }
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, (std::vector<LocationType>{LocationType::Location1, LocationType::Location2, LocationType::Location3}));
    EXPECT_TRUE(data->LocationRepeatChain.empty());
    EXPECT_EQ(data->CompletedLocations.size(), 3u) << "replays are not counted";
}

TEST_F(LocationsFixture, ALocationAddedLaterClearsRepeatMode) {
    // With L3 taken out, L1 and L2 are the whole first pass, so 8 + 2 points already turn repeat
    // mode on.
    config->_locationConfigs.pop_back();
    FreshStart();
    Spend(8);
    Spend(2);
    ASSERT_TRUE(data->RepeatModeEnabled);
    config->_locationConfigs.push_back(Location(LocationType::Location3, {{ConstructionType::Construction1, 2}}));
    // Looked up after the push_back above, which may move the vector's elements and would leave an
    // earlier pointer dangling. The replayed location may be L1 at 8 or L2 at 2; finishing it must
    // lead to the new L3.
    const LocationConfig* current = config->FindLocation(data->CurrentLocation.Item1);
    int32_t price = 0;
    for (const auto& s : current->ConstructionSettings) price += s.Price;
    Spend(price);
    EXPECT_FALSE(data->RepeatModeEnabled);
    EXPECT_EQ(data->CurrentLocation.Item1, LocationType::Location3);
    EXPECT_EQ(data->CompletedLocations.size(), 2u);
}

TEST_F(LocationsFixture, ALoadIsBroughtInLineWithTheConfig) {
    struct Case {
        const char* json;
        LocationType location;
        int32_t firstFullness;
        int32_t points;
        const char* logged;
    };
    // In order: location 9 is unknown and L1 is done, so play starts at L2; construction 1 is
    // absent from the save and starts at 0; a fullness of -4 becomes 0 and the repeated
    // construction is reported; 5 of 5 and 3 of 3 mean L1 is finished, so the load moves on to L2;
    // -3 points become 0 while the saved fullness of 2 is kept.
    const Case cases[] = {
        {R"({"CurrentLocation":{"Item1":9,"Item2":[]},"CompletedLocations":[1]})", LocationType::Location2, 0, 0, "is not configured"},
        {R"({"CurrentLocation":{"Item1":1,"Item2":[{"ConstructionType":2,"Fullness":1}]}})", LocationType::Location1, 0, 0, "starts at 0"},
        {R"({"CurrentLocation":{"Item1":1,"Item2":[{"ConstructionType":1,"Fullness":-4},{"ConstructionType":2,"Fullness":1},{"ConstructionType":2,"Fullness":2}]}})",
         LocationType::Location1, 0, 0, "listed twice"},
        {R"({"CurrentLocation":{"Item1":1,"Item2":[{"ConstructionType":1,"Fullness":5},{"ConstructionType":2,"Fullness":3}]}})",
         LocationType::Location2, 0, 0, "the location is completed"},
        {R"({"CurrentLocation":{"Item1":1,"Item2":[{"ConstructionType":1,"Fullness":2}]},"BuildingPoints":{"Value":-3},"CompletedLocations":[7,2,2]})",
         LocationType::Location1, 2, 0, "negative building points"},
    };
    for (const Case& c : cases) {
        // A new object and a cleared log for each case, so neither members left from the last load
        // nor its messages can satisfy the checks.
        data = std::make_shared<LocationsData>();
        data->Construct(config, random);
        lines->Clear();
        Load(c.json);
        EXPECT_EQ(data->CurrentLocation.Item1, c.location) << c.json;
        ASSERT_TRUE(data->CurrentConstruction) << c.json;
        EXPECT_EQ(data->CurrentConstruction, data->CurrentLocation.Item2->front()) << c.json;
        EXPECT_EQ(data->CurrentConstruction->Fullness, c.firstFullness) << c.json;
        EXPECT_EQ(data->BuildingPoints.Value(), c.points) << c.json;
        EXPECT_TRUE(Logged(c.logged)) << c.json;
        // The saved 7 in the last case has no configured location and must be gone from the list.
        for (auto type : data->CompletedLocations) {
            EXPECT_NE(config->FindLocation(type), nullptr) << c.json;
        }
    }
}

TEST(MetaLocationsConfig, UnplayableRecordsAreNamed) {
    MetaLocationsConfig config;
    EXPECT_FALSE(config.Problems().empty()) << "no location";
    // Three records give four problems: the first has a price of 0, the second repeats Location1
    // and is empty as well, the third has None for its type. OnLoaded must then throw rather than
    // let the config be played.
    config._locationConfigs = {Location(LocationType::Location1, {{ConstructionType::Construction1, 0}}),
                               Location(LocationType::Location1, {}), Location(LocationType::None, {{ConstructionType::None, 3}})};
    const auto problems = config.Problems();
    auto has = [&](std::string_view part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("costs 0"));
    EXPECT_TRUE(has("listed twice"));
    EXPECT_TRUE(has("has no construction"));
    EXPECT_TRUE(has("type none"));
    EXPECT_THROW(config.OnLoaded(), std::exception);
}

TEST(BuildButtonFlight, TheArcBulgesAboveItsChordAndStopsShort) {
    // Both ends lie at y 0, so the chord does too, and the height at the middle is the bulge
    // alone.
    const glm::vec3 start{0.0f, 0.0f, -4.0f};
    const glm::vec3 finish{2.0f, 0.0f, 2.0f};
    const glm::vec3 middle = BuildButton::FlightPosition(start, finish, 0.5f);
    EXPECT_GT(middle.y, 0.5f) << "above the chord";
    EXPECT_NEAR(glm::length(BuildButton::FlightPosition(start, finish, 0.0f) - start), 0.0f, 1e-4f);
    const glm::vec3 end = BuildButton::FlightPosition(start, finish, 0.9f);
    EXPECT_GT(glm::length(end - finish), 0.1f) << "90 % of the arc";
}

} // namespace
