/*
 * Pins the text and JSON forms of analytics events and the way a sent event reaches the two
 * networks. Small local events carry chosen pairs along the same path as the real ad events: the
 * analytics object hands each one to its networks, and the tests read back the lines that landed
 * in the networks' files. ConsentWorld supplies the objects, and it has to be loaded and run for
 * some frames before events get through. The look of an event is compared with a golden file,
 * while readiness, a throwing network and the collection switch have tests of their own.
 */
#include "platform/base/Decimal.h"
#include "platform/io/Files.h"
#include "services/analytics/AdEvents.h"
#include "services/analytics/AnalyticsValue.h"
#include "tests/services/sdk/ConsentWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace Veltrane::Core;
using ConsentTests::ConsentWorld;

class NoPairsEvent final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(NoPairsEvent, "Tests", "no_pairs");
};

// A repeated key replaces the value but keeps its first place: first=1, second=2, first=3 comes
// out as "first: 3", then "second: 2".
class RepeatedKeyEvent final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(RepeatedKeyEvent, "Tests", "repeated_key");
    RepeatedKeyEvent() {
        AddParam("first", "1");
        AddParam("second", "2");
        AddParam("first", "3");
    }
};

enum class Element { Fire, Ice, Plain };
} // namespace
// An explicit specialization must stand in a namespace enclosing the primary template, so the
// unnamed namespace is closed here and reopened below. It also has to come before ValuesEvent,
// whose enum pairs rely on it.
template <>
struct Platform::EnumInfo<Element> {
    static constexpr std::string_view Name = "Element";
    // Plain has no third text while the other two do, so both kinds of member go through EnumText.
    static constexpr EnumMember<Element> Members[] = {
        {Element::Fire, "Fire", "fireball"}, {Element::Ice, "Ice", "ice_shards"}, {Element::Plain, "Plain"}};
};
namespace {

// One pair per value rule, and texts that JSON must escape.
class ValuesEvent final : public AnalyticsEvent {
public:
    MG_ANALYTICS_EVENT(ValuesEvent, "Tests", "values");
    ValuesEvent() {
        AddParam("levelNumber", AnalyticsValue::Invariant(3));
        AddParam("negative", AnalyticsValue::DeviceFormat(-7));
        // 2, 1.5 and 0.25 are exact in binary and 1/3 is not, so float_long shows where the
        // written digits end.
        AddParam("float_whole", AnalyticsValue::Float(2.0f));
        AddParam("float_half", AnalyticsValue::Float(1.5f));
        AddParam("float_quarter", AnalyticsValue::Float(0.25f));
        AddParam("float_long", AnalyticsValue::Float(1.0f / 3.0f));
        AddParam("amount", AnalyticsValue::Amount(Platform::Decimal::Parse("1.50")));
        AddParam("whole_amount", AnalyticsValue::Amount(Platform::Decimal(25)));
        AddParam("flag", AnalyticsValue::Bool(true));
        AddParam("element", AnalyticsValue::EnumText(Element::Fire));
        AddParam("unnamed_element", AnalyticsValue::EnumText(Element::Plain));
        AddParam("abilities", AnalyticsValue::DashList(std::vector<Element>{Element::Fire, Element::Ice}));
        AddParam("no_abilities", AnalyticsValue::DashList(std::vector<Element>{}));
        // Once the compiler has read the escapes, the key holds one quote, and the value holds two
        // quotes, a backslash, a tab and a line break.
        AddParam("quote\"key", "a \"quoted\" \\ back\tslash\nline");
        AddParam("russian", "Нет подключения");
        AddParam("empty", "");
    }
};

// Without MOSSGATE_SOURCE_DIR the path is relative, so the tests must then run from the source
// root.
std::filesystem::path GoldenFile() {
    const char* source = std::getenv("MOSSGATE_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "services" / "analytics" / "analytics_model.golden";
}

// Loads a world and runs enough frames for both networks to become Ready; events sent before that
// would be dropped. It returns void because the ASSERT macros need that.
void LoadAccepted(ConsentWorld& world) {
    world.Load();
    world.Frames(60);
    ASSERT_EQ(world.firstNetwork->State(), ServantState::Ready);
    ASSERT_EQ(world.secondNetwork->State(), ServantState::Ready);
}

// Each event's text form and what each network file got for it, in one file: a change in any
// of them shows as a diff. MOSSGATE_UPDATE_GOLDEN=1 writes the file anew.
TEST(AnalyticsModel, TextFormAndBothNetworksMatchTheGoldenFile) {
    ConsentWorld world;
    LoadAccepted(world);
    const NoPairsEvent noPairs;
    const RepeatedKeyEvent repeated;
    const ValuesEvent values;
    const RequestInterstitialAdEvent requestInterstitial("game");
    const InterstitialAdShowedEvent showInterstitial("game");
    const RequestRewardAdEvent requestRewarded("game");
    const RewardAdShowedEvent showRewarded("shop");
    const std::vector<const AnalyticsEvent*> events{&noPairs,          &repeated,        &values,      &requestInterstitial,
                                                    &showInterstitial, &requestRewarded, &showRewarded};
    for (const AnalyticsEvent* event : events) {
        world.analytics->SendEvent(*event);
    }
    const auto first = world.Lines(Platform::AnalyticsFirst::File);
    const auto second = world.Lines(Platform::AnalyticsSecond::File);
    // The loop below indexes both lists by event number, so a count that differs has to stop the
    // test here. An event without pairs still takes a line in each file.
    ASSERT_EQ(first.size(), events.size());
    ASSERT_EQ(second.size(), events.size());

    std::string actual;
    for (size_t i = 0; i < events.size(); ++i) {
        // ToString ends with its own line break, so none is added after it, unlike the two JSON
        // lines.
        actual += "== " + std::string(events[i]->Name()) + "\n" + events[i]->ToString();
        actual += "first: " + first[i]["params"].dump() + "\n";
        actual += "second: " + AppMetricaNetwork::ToJson(events[i]->GetParams()) + "\n";
        // The second file holds the object the network reported, parsed back: the same pairs.
        EXPECT_EQ(second[i]["params"].dump(), AppMetricaNetwork::ToJson(events[i]->GetParams()));
        // One pair order everywhere: the event's, the first network's and the second's.
        std::vector<std::string> keys;
        for (const auto& [key, value] : events[i]->GetParams()) {
            keys.push_back(key);
        }
        // These lists compare order on its own: a JSON type that sorted its keys would put
        // "abilities" ahead of "levelNumber" for ValuesEvent and fail here.
        std::vector<std::string> firstKeys, secondKeys;
        for (const auto& item : first[i]["params"].items()) {
            firstKeys.push_back(item.key());
        }
        for (const auto& item : second[i]["params"].items()) {
            secondKeys.push_back(item.key());
        }
        EXPECT_EQ(firstKeys, keys);
        EXPECT_EQ(secondKeys, keys);
    }
    // Only the presence of the variable counts, so a value of 0 rewrites the file too. The write
    // comes before the comparison, which then reads back the new text.
    if (std::getenv("MOSSGATE_UPDATE_GOLDEN") != nullptr) {
        Platform::Files::WriteText(GoldenFile(), actual);
    }
    // A golden file that cannot be read turns into a placeholder, so the test fails with the full
    // actual text in its message.
    EXPECT_EQ(actual, Platform::Files::TryReadText(GoldenFile()).value_or("(no golden file)"));
}

TEST(AnalyticsModel, ParamsAreLiveAndTheTextFormNeedsNoPairs) {
    RepeatedKeyEvent event;
    // GetParams gives access to the event's own pairs, so a key written here shows up in the later
    // ToString, after the existing ones.
    event.GetParams()["late"] = "x";
    EXPECT_EQ(event.ToString(), "repeated_key (RepeatedKeyEvent) with params:\nfirst: 3\nsecond: 2\nlate: x\n");
    EXPECT_EQ(NoPairsEvent().ToString(), "no_pairs (NoPairsEvent) with params:\nEmpty\n");
    EXPECT_EQ(AppMetricaNetwork::ToJson({}), "{}");
}

// Until a network is Ready its events are dropped for it alone; nothing is queued for later.
TEST(AnalyticsModel, EachNetworkDropsWhatComesBeforeItIsReady) {
    // The two numbers are the lines expected in each network's file. Three events are sent, one of
    // them before loading, so a Ready network has 2; a 3 would mean the early one had been queued.
    struct Case {
        const char* what;
        ConsentWorld::Settings settings;
        size_t first;
        size_t second;
    };
    const std::vector<Case> cases{
        // The first network waits for a dependency check that never answers.
        {"first not ready", {{"sdk.dependencies.check", "hang"}}, 0, 2},
        // Inside the editor the second SDK is never activated.
        {"second never activated", {{"platform", "editor"}}, 2, 0},
        // No consent yet: neither is ready.
        {"consent pending", {{"sdk.alert.show", "hang"}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own world: the second file has 2 lines after the first case and must
        // have 0 in the next.
        ConsentWorld world(c.settings);
        world.analytics->SendEvent(RequestRewardAdEvent("early")); // before anything loaded
        world.Load();
        world.Frames(60);
        world.analytics->SendEvent(RequestRewardAdEvent("game"));
        world.analytics->SendEvent(RewardAdShowedEvent("game"));
        EXPECT_EQ(world.Lines(Platform::AnalyticsFirst::File).size(), c.first);
        EXPECT_EQ(world.Lines(Platform::AnalyticsSecond::File).size(), c.second);
    }
}

// Loads at once, so that it becomes Ready and is really asked to send; a network that is not Ready
// would be skipped and never throw.
class ThrowingNetwork final : public AnalyticsNetwork {
public:
    MG_SERVANT(ThrowingNetwork, "Tests");
    Platform::Task<> InternalLoad() override { co_return; }
    void SendEvent(std::string_view, const AnalyticsParams&) override { throw std::runtime_error("network down"); }
};

TEST(AnalyticsModel, ANetworkThatThrowsIsLoggedAndTheNextStillSends) {
    ConsentWorld world;
    auto throwing = std::make_shared<ThrowingNetwork>();
    // The throwing network goes first, so the other two get the event only if its exception is
    // caught inside the loop over networks.
    world.analytics->Construct({throwing, world.firstNetwork, world.secondNetwork});
    // Joining the world's servants before LoadAccepted gets this network loaded along with the
    // others.
    world.servants.push_back(throwing);
    LoadAccepted(world);
    EXPECT_NO_THROW(world.analytics->SendEvent(RequestRewardAdEvent("game")));
    EXPECT_EQ(world.Names(Platform::AnalyticsFirst::File), std::vector<std::string>{"request_rewarded_ad"});
    EXPECT_EQ(world.Names(Platform::AnalyticsSecond::File), std::vector<std::string>{"request_rewarded_ad"});
    const auto texts = world.sdk.record->Texts();
    // One log text must hold both the network with the event and the exception's own message; two
    // separate lines would not do.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("ThrowingNetwork failed to send request_rewarded_ad") != std::string::npos &&
               t.find("network down") != std::string::npos;
    }));
}

// The first network's load turns collection on, so its events reach the file.
TEST(AnalyticsModel, TheFirstNetworkTurnsCollectionOnAsItLoads) {
    ConsentWorld world;
    // Switched off before loading, so the final check cannot pass on a value that was already
    // true.
    world.sdk.sdk->FirstAnalytics().SetCollectionEnabled(false);
    LoadAccepted(world);
    EXPECT_TRUE(world.sdk.sdk->FirstAnalytics().IsCollectionEnabled());
}

} // namespace
