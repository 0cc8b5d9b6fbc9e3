#include "tests/platform/sdk/SdkWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using SdkTests::SdkWorld;

namespace {

// One scripted fetch. The level is what GetValue gives for "level_1" after Activate, so a failed
// or hanging fetch expects the default set beforehand.
struct FetchCase {
    const char* name;
    const char* fileText; // null: no file
    std::map<std::string, std::string> settings;
    RemoteFetchOutcome outcome;
    // Counted from the frame of the request. At 60 frames a second, 6 is a tenth of a second and
    // 60 is the full 1000 ms time-out.
    int64_t framesLater; // -1: never answered
    std::optional<std::string> level;
};

TEST(RemoteConfigStandIn, FetchOutcomesFromTheValuesFile) {
    // In the first row the value of level_1 is itself JSON text inside a JSON string, and it comes
    // back unescaped as {"a":1}. A file whose root is an array faults just like a missing one.
    const std::vector<FetchCase> cases{
        {"values", R"({"level_1": "{\"a\":1}", "count": 3})", {}, RemoteFetchOutcome::Success, 6, "{\"a\":1}"},
        {"no file", nullptr, {}, RemoteFetchOutcome::Faulted, 6, "default"},
        {"not an object", "[1, 2]", {}, RemoteFetchOutcome::Faulted, 6, "default"},
        {"scripted failure", R"({"level_1": "x"})", {{"sdk.remote.fetch", "fail"}}, RemoteFetchOutcome::Faulted, 6, "default"},
        {"slower than the time-out", R"({"level_1": "x"})", {{"sdk.remote.latency", "20"}}, RemoteFetchOutcome::Faulted, 60, "default"},
        {"hang", R"({"level_1": "x"})", {{"sdk.remote.fetch", "hang"}}, RemoteFetchOutcome::Success, -1, "default"},
    };
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SdkWorld world(c.settings);
        // The file is written after the world has started but before the fetch, which is when its
        // content counts.
        if (c.fileText != nullptr) {
            Files::WriteText(world.temp.Path() / RemoteConfig::DefaultFile, c.fileText);
        }
        RemoteConfig& remote = world.sdk->Remote();
        remote.SetConfigSettings(1000, 1000);
        remote.SetDefaults({{"level_1", "default"}});
        std::vector<RemoteFetchOutcome> answers;
        std::vector<int64_t> frames;
        // Taken before Fetch, because the world's frame number need not be zero and the answer is
        // judged by the difference.
        const int64_t requested = world.Frame();
        remote.Fetch(120, [&](RemoteFetchOutcome outcome) {
            answers.push_back(outcome);
            frames.push_back(world.Frame());
        });
        // Ten seconds of frames, far beyond the longest expected answer at 60, so a second answer
        // or a late one from a hang would show up.
        world.Frames(600);
        if (c.framesLater < 0) {
            EXPECT_TRUE(answers.empty());
        } else {
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0], c.outcome);
            EXPECT_EQ(frames[0], requested + c.framesLater);
        }
        // Called after failures as well: activating with nothing fetched must leave the defaults
        // in force.
        remote.Activate();
        EXPECT_EQ(remote.GetValue("level_1"), c.level);
        EXPECT_EQ(remote.GetValue("missing"), std::nullopt);
    }
}

TEST(RemoteConfigStandIn, ANewValuesFileRaisesTheRefetchTriggerAndTheNextFetchReadsIt) {
    SdkWorld world;
    Files::WriteText(world.temp.Path() / "other.json", R"({"k": "new"})");
    int triggers = 0;
    // Declared after the counter, so it is destroyed before the variable its callback writes to.
    Disposable refetch = world.sdk->Remote().OnRefetchRequested().Subscribe([&triggers] { ++triggers; });
    world.sdk->Remote().SetFile("other.json");
    world.sdk->Remote().RequestRefetch();
    world.Frames(2);
    EXPECT_EQ(triggers, 1);
    // The trigger only tells listeners that a fetch is wanted. The test makes the fetch itself,
    // and the new value is looked up after Activate.
    world.sdk->Remote().Fetch(0, [](RemoteFetchOutcome) {});
    world.Frames(30);
    world.sdk->Remote().Activate();
    EXPECT_EQ(world.sdk->Remote().GetValue("k"), "new");
}

// With nothing queued the alert is accepted. Terms and Privacy are reported but leave the alert
// up, so a single Show can call back several times, ending with Accept or Dismiss.
TEST(NativeAlertStandIn, AnswersKeepTheLinksApartFromAcceptAndDismiss) {
    struct Case {
        std::vector<AlertOutcome> queued;
        std::vector<AlertOutcome> heard;
    };
    using O = AlertOutcome;
    const std::vector<Case> cases{
        {{}, {O::Accept}}, // the well-behaved default
        {{O::Dismiss}, {O::Dismiss}},
        {{O::Terms, O::Privacy, O::Accept}, {O::Terms, O::Privacy, O::Accept}},
        {{O::Privacy}, {O::Privacy}}, // a link leaves the alert up, waiting
    };
    for (const Case& c : cases) {
        SdkWorld world;
        for (AlertOutcome o : c.queued) {
            world.sdk->Alert().QueueAnswer(o);
        }
        std::vector<AlertOutcome> heard;
        world.sdk->Alert().Show(AlertRequest{"GDPR", "text", "Terms", "Privacy", "https://t", "https://p", "OK"},
                                [&heard](AlertOutcome o) { heard.push_back(o); });
        world.Frames(120);
        EXPECT_EQ(heard, c.heard);
        // The last answer decides: {Terms, Privacy, Accept} ends closed, while {Privacy} alone
        // must still be showing.
        const bool closed = heard.back() == O::Accept || heard.back() == O::Dismiss;
        EXPECT_EQ(world.sdk->Alert().IsShowing(), !closed);
    }
}

TEST(NativeAlertStandIn, AnAlertWaitingAfterALinkTakesTheNextAnswer) {
    SdkWorld world;
    world.sdk->Alert().QueueAnswer(AlertOutcome::Terms);
    std::vector<AlertOutcome> heard;
    world.sdk->Alert().Show(AlertRequest{}, [&heard](AlertOutcome o) { heard.push_back(o); });
    world.Frames(300);
    // After 300 frames there is still only the link's answer. The default Accept applies to an
    // alert with nothing queued from the start, not to one left waiting after a link.
    ASSERT_EQ(heard, std::vector<AlertOutcome>{AlertOutcome::Terms});
    world.sdk->Alert().QueueAnswer(AlertOutcome::Dismiss);
    world.Frames(30);
    EXPECT_EQ(heard, (std::vector<AlertOutcome>{AlertOutcome::Terms, AlertOutcome::Dismiss}));
    EXPECT_FALSE(world.sdk->Alert().IsShowing());
}

// A code leads to one locale's conventions, which is why EUR 4.99 must contain "4,99" with a
// decimal comma and JPY shows no decimals.
TEST(Culture, CurrencyCodesTakeTheFormatOfTheFirstLocaleUsingThem) {
    struct Case {
        const char* code;
        int decimals;
        const char* price;
        const char* mustContain;
    };
    const std::vector<Case> cases{
        {"USD", 2, "0.99", "0.99"},
        {"EUR", 2, "4.99", "4,99"},
        {"JPY", 0, "480", "480"},
        {"GBP", 2, "2.49", "2.49"},
    };
    Culture culture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const CurrencyFormat* format = culture.CurrencyFor(c.code);
        // Stops the test on null, since the format is dereferenced from here on.
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->decimals, c.decimals);
        EXPECT_FALSE(format->symbol.empty());
        EXPECT_FALSE(format->pattern.empty());
        const std::string text = format->Format(Decimal::Parse(c.price));
        EXPECT_NE(text.find(c.mustContain), std::string::npos) << text;
        EXPECT_NE(text.find(format->symbol), std::string::npos) << text;
        // Compares addresses, not contents: a repeated lookup must return the same object.
        EXPECT_EQ(culture.CurrencyFor(c.code), format); // found once, kept
    }
    // Rounded to the currency's decimals, halves to even.
    EXPECT_EQ(culture.CurrencyFor("JPY")->Format(Decimal::Parse("480.5")), culture.CurrencyFor("JPY")->Format(Decimal::Parse("480")));
    // A code that no locale uses gives null rather than some fallback format, so callers have to
    // check.
    EXPECT_EQ(culture.CurrencyFor("XQQ"), nullptr);
    EXPECT_EQ(culture.CurrencyFor("usd"), nullptr); // exact, case-sensitive
    EXPECT_EQ(culture.CurrencyFor(""), nullptr);
}

// The same word gives different capitals by locale: Turkish i becomes a dotted İ, English i
// becomes I. The result can also have more letters than the input, as ß turns into SS.
TEST(Culture, UpperCasingFollowsTheLocale) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"price", "en_US", "PRICE"},
        {"straße", "de_DE", "STRASSE"},
        {"istanbul", "tr_TR", "İSTANBUL"},
        {"istanbul", "en_US", "ISTANBUL"},
    };
    for (const auto& [text, locale, expected] : cases) {
        EXPECT_EQ(Culture::ToUpper(text, locale), expected) << locale;
    }
}

} // namespace

namespace {

// The first alert hears Terms and stays up. The second Show is answered Dismiss without touching
// the first, so the Accept queued afterwards goes to the first alert, which ends with {Terms,
// Accept}.
TEST(NativeAlertStandIn, ASecondAlertWhileOneIsUpIsDismissedAndTheFirstGoesOn) {
    SdkWorld world;
    world.sdk->Alert().QueueAnswer(AlertOutcome::Terms);
    std::vector<AlertOutcome> first;
    std::vector<AlertOutcome> second;
    world.sdk->Alert().Show(AlertRequest{}, [&first](AlertOutcome o) { first.push_back(o); });
    world.Frames(30);
    world.sdk->Alert().Show(AlertRequest{}, [&second](AlertOutcome o) { second.push_back(o); });
    world.Frames(30);
    EXPECT_EQ(second, std::vector<AlertOutcome>{AlertOutcome::Dismiss});
    world.sdk->Alert().QueueAnswer(AlertOutcome::Accept);
    world.Frames(30);
    EXPECT_EQ(first, (std::vector<AlertOutcome>{AlertOutcome::Terms, AlertOutcome::Accept}));
}

} // namespace
