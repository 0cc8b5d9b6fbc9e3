// Every numeric setting of the game has a range, and a value outside it is refused at load with
// its key named, as a value of the wrong type is.
#include "game/MossgateRun.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/io/Settings.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a fresh object on each call, holding the runtime's settings as well as the game's, so the
// range check covers both sets of keys and a value applied in one case cannot reach the next.
Platform::Settings GameSettings() {
    Platform::Settings settings;
    Platform::Runtime::DefineSettings(settings);
    Veltrane::App::MossgateRun::DefineSettings(settings);
    return settings;
}

} // namespace

TEST(SettingsRanges, EveryNumericSettingOfTheGameHasARange) {
    const Platform::Settings settings = GameSettings();
    // Comparing with an empty list makes a failure print the keys that lack a range.
    EXPECT_EQ(settings.UnboundedKeys(), std::vector<std::string>{});
    // The empty list would also pass if nothing had been defined; a known key with a range rules
    // that out.
    EXPECT_TRUE(settings.RangeOf("connectivity.interval").has_value());
}

TEST(SettingsRanges, AValueOutsideItsRangeIsRefusedWithItsKey) {
    struct Case {
        const char* key;
        const char* text;
        bool taken;
    } cases[] = {
        {"connectivity.interval", "0", false},
        {"connectivity.interval", "-5", false},
        {"connectivity.interval", "30", true},
        {"connectivity.timeout", "0", false},
        {"connectivity.timeout", "2", true},
        {"net.latency", "1e9", false},
        {"net.latency", "0", true},
        {"sdk.latency", "1e300", false},
        {"sdk.latency", "0.5", true},
        {"sdk.ads.countdown", "-1", false},
        {"sdk.ads.countdown", "2", true},
        {"time.timeout1", "0", false},
        {"time.timeout1", "2.5", true},
        {"time.priority2", "-1", true},
        {"time.priority2", "99999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        Platform::LogService log;
        // Each case has its own log service and sink, so a warning from an earlier case cannot
        // satisfy the check below.
        Platform::LogService::Scope scope{log};
        auto sink = std::make_shared<Platform::RecordingLogSink>();
        log.AddSink(sink);
        Platform::Settings settings = GameSettings();
        // Read before the file is applied: a refused value must leave exactly this one in place.
        const double before = settings.GetDouble(c.key);
        // The text is spliced in without quotes so that it parses as a number: the sixth case
        // becomes {"net.latency":1e9}.
        settings.ApplyJson(nlohmann::ordered_json::parse(std::string(R"({")") + c.key + R"(":)" + c.text + "}"), "settings.json");
        const bool refused =
            sink->Contains(Platform::LogLevel::Warning, std::string("Setting '") + c.key + "' from settings.json is outside");
        // Checks both directions: a value in range must not bring the warning either.
        EXPECT_EQ(refused, !c.taken);
        if (c.taken) {
            EXPECT_DOUBLE_EQ(settings.GetDouble(c.key), std::stod(c.text));
        } else {
            EXPECT_DOUBLE_EQ(settings.GetDouble(c.key), before);
        }
    }
}
