/*
 * Checks how TimeValidationSystem turns the replies of several time services into a corrected
 * clock, and separately how a single reply and the settings are read. The fixture runs the
 * component in an engine on a fake device clock, against local services that answer over HTTP as
 * scripted. RunUntil therefore moves frames and real time together until a condition holds.
 * Outcomes are read from the system's state, its log lines and a RecordingTimer. Scripts and
 * settings have to be in place before the first frame, which sends the requests.
 */
#include "services/time/TimeValidationSystem.h"

#include "platform/base/Clock.h"
#include "platform/base/LogService.h"
#include "platform/base/LogSinks.h"
#include "platform/io/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/NetworkFixtures.h"
#include "services/time/TimeResponses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace Veltrane::Core::TimeValidator {
namespace {

using Answer = Platform::EndpointScript::Answer;
using Platform::DateTime;
using Platform::TimeSpan;

// Keeps what the system tells it, so tests can check how often and with which time it was called.
// Every instance gives the same id. The system keeps the pointer it is given, so a timer must
// outlive its registration.
struct RecordingTimer final : ITimerSystem {
    std::string SystemId() const override { return "recording"; }
    void OnTimeValidated(DateTime serverTime) override { validated.push_back(serverTime); }
    void OnValidationFailed() override { ++failed; }
    std::vector<DateTime> validated;
    int failed = 0;
};

// Counts log entries that contain the text; an entry that contains it twice still counts once.
int CountLines(const Platform::RecordingLogSink& log, const std::string& text) {
    int count = 0;
    for (const std::string& line : log.Texts()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Holds the fake clock, the engine and the scripted services for one test. The log and clock
// scopes are declared before the engine, so both are in force when it is built.
class TimeValidationSystemTest : public ::testing::Test {
protected:
    TimeValidationSystemTest() {
        logService.AddSink(log);
        scene = engine->Scenes().CreateScene("Test");
        for (int n = 1; n <= Platform::NetworkFixtures::Count; ++n) {
            // Copies the default entry and replaces only its address and timeout. The reply kind
            // stays, and it has to match the shape of reply that fixture n sends.
            TimeApiConfig& api = settings.timeApis.emplace_back(ValidationSettings::DefaultTimeApis()[static_cast<std::size_t>(n - 1)]);
            api.url = fixtures.TimeServiceUrl(n);
            api.timeoutSeconds = 2;
        }
    }
    // The client, the fixtures and the settings are declared after the engine and would be
    // destroyed before it. Resetting the engine here ends its components while everything they use
    // still exists.
    ~TimeValidationSystemTest() override { engine.reset(); }

    // Configures the component before any frame runs, so its first request already goes to the
    // fixtures. A test that changes settings must do so before this call. Each call adds another
    // system to the same scene.
    TimeValidationSystem& Make() {
        Platform::GameObject& object = scene.CreateGameObject("TimeValidationSystem");
        auto& system = object.AddComponent<TimeValidationSystem>();
        system.Configure(&client, &clock, settings);
        return system;
    }

    void SetAll(Platform::EndpointScript script) {
        for (int n = 1; n <= Platform::NetworkFixtures::Count; ++n) {
            fixtures.SetTimeService(n, script);
        }
    }

    // Frames of a quarter second until `done` holds; gives the seconds that passed. The device
    // clock moves with them only when `deviceTimePasses` (else replies measure offsets exactly).
    template <class Predicate>
    double RunUntil(Predicate done, double realLimit = 8) {
        // Two clocks run here: the limit is in real seconds, while the result counts frame time,
        // so 8 frames give 2.0. Reaching the limit records a failure but still returns. The
        // condition is evaluated once more after the loop, so it must still hold then and have no
        // side effects.
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0;
        while (!done() && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(realLimit)) {
            engine->RunFrames(1);
            if (deviceTimePasses) {
                clock.Advance(TimeSpan::FromSeconds(Step));
            }
            seconds += Step;
            // Replies arrive in real time. Without the pause, many seconds of frame time could go
            // by before a service had answered.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done());
        return seconds;
    }

    // Also the engine's frame length, so the seconds counted in RunUntil match the time that
    // passes in the engine.
    static constexpr double Step = 0.25;
    bool deviceTimePasses = false;
    Platform::LogService logService;
    Platform::LogService::Scope logScope{logService};
    std::shared_ptr<Platform::RecordingLogSink> log = std::make_shared<Platform::RecordingLogSink>();
    Platform::FakeClock clock{DateTime(2025, 3, 1, 9, 30, 0, Platform::DateTimeKind::Utc)};
    Platform::IClock::Scope clockScope{clock};
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>(Platform::EngineOptions{true, Step});
    Platform::Engine::Scope engineScope{*engine};
    Platform::Scene scene;
    // The true time: the device clock less its jumps.
    std::atomic<std::int64_t> jumpedTicks{0};
    // Gives the services a time that a device clock jump does not touch: a jump of one hour is
    // added to both the clock and jumpedTicks and cancels out. The callback uses both members, so
    // they must be declared before the fixtures.
    Platform::NetworkFixtures fixtures{[this] { return clock.UtcNow().AddTicks(-jumpedTicks.load()); }};
    Platform::HttpClient client;
    ValidationSettings settings;
};

TEST_F(TimeValidationSystemTest, ASkewedServiceMovesTheValidatedTimeByItsSkew) {
    // The last value is the skew in seconds, here one hour ahead.
    SetAll({Answer::Ok, 0, 3600});
    TimeValidationSystem& system = Make();
    RunUntil([&] { return system.IsTimeValid(); });
    EXPECT_EQ(CountLines(*log, "[TimeValidation] Time validated successfully: "), 1);
    // The device clock stands still in this test, so the difference is the skew alone and not time
    // spent waiting for the reply.
    const double offset = (system.GetValidatedTime() - clock.UtcNow()).TotalSeconds();
    EXPECT_NEAR(offset, 3600, 1.0);
    EXPECT_NEAR(system.TimeDifference().Value().TotalSeconds(), 3600, 1.0);
}

TEST_F(TimeValidationSystemTest, ATimeThatComesBackAfterTheGameWasSuspendedIsAskedForAgain) {
    SetAll({Answer::Ok, 0, 0});
    TimeValidationSystem& system = Make();
    // The first frame asks; the services read the time at once, their answers wait for the next
    // frame, and meanwhile the game is away for 40 minutes (the true time passes with the device's).
    engine->RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_FALSE(system.IsTimeValid());
    // jumpedTicks stays as it is, so the services' time moves on too. Taking the waiting answers
    // at face value would give a difference of about -2400 seconds, where a fresh request gives
    // about 0.
    clock.Advance(TimeSpan::FromMinutes(40));
    RunUntil([&] { return system.IsTimeValid(); });
    EXPECT_EQ(CountLines(*log, "[TimeValidation] The time came back after the device clock had moved on; asking again"), 1);
    EXPECT_NEAR(system.TimeDifference().Value().TotalSeconds(), 0, 1.0) << "not the 40 minutes back";
    EXPECT_NEAR((system.GetValidatedTime() - clock.UtcNow()).TotalSeconds(), 0, 1.0);
}

TEST_F(TimeValidationSystemTest, AServiceFailingAtOnceDoesNotFailTheAttempt) {
    // One service fails, one hangs and one answers. Only the second has a skew, so a difference of
    // 120 seconds shows that its answer was the one used.
    fixtures.SetTimeService(1, {Answer::Fail, 0, 0});
    fixtures.SetTimeService(2, {Answer::Ok, 0.3, 120});
    fixtures.SetTimeService(3, {Answer::Hang, 0, 0});
    TimeValidationSystem& system = Make();
    RunUntil([&] { return system.IsTimeValid(); });
    // No retry line means the first attempt was still open when the good answer came, in spite of
    // the failure before it.
    EXPECT_EQ(CountLines(*log, "[TimeValidation] Retry attempt"), 0);
    EXPECT_EQ(CountLines(*log, "[TimeValidation] Using system time as fallback"), 0);
    EXPECT_NEAR(system.TimeDifference().Value().TotalSeconds(), 120, 1.0);
    // The request to the third service is still held by the server; this lets it end.
    fixtures.Server().ReleaseHeld();
}

TEST_F(TimeValidationSystemTest, WhenEveryServiceIsDownTheFallbackDecides) {
    struct Case {
        const char* name;
        bool fallback;
        bool validated;
        const char* line;
    };
    const Case cases[] = {
        {"fallback on", true, true, "[TimeValidation] Using system time as fallback"},
        {"fallback off", false, false, "[TimeValidation] Time validation failed and fallback is disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below expect exactly one line for each case, so lines of the case before must
        // go.
        log->Clear();
        SetAll({Answer::Fail, 0, 0});
        settings.allowSystemTimeFallback = c.fallback;
        TimeValidationSystem& system = Make();
        RecordingTimer timer;
        // Registered before any frame has run, so the timer sees the start value as well as the
        // final result.
        system.RegisterTimerSystem(&timer);
        // The awaited line comes only when all attempts are used up, so the retry lines are
        // complete by the time they are counted.
        const double seconds = RunUntil([&] { return CountLines(*log, c.line) == 1; });
        // Three attempts, two pauses of 2 s between them.
        EXPECT_EQ(CountLines(*log, "[TimeValidation] Retry attempt 2/3"), 1);
        EXPECT_EQ(CountLines(*log, "[TimeValidation] Retry attempt 3/3"), 1);
        // Two pauses of 2 seconds are 16 frames of a quarter second. The time the attempts
        // themselves take comes on top, hence a lower bound.
        EXPECT_GE(seconds, 4.0);
        EXPECT_EQ(system.IsTimeValid(), c.validated);
        // The fallback counts as a validation: the timer is told once, and the difference is 0
        // because the device clock is its own reference.
        if (c.validated) {
            ASSERT_EQ(timer.validated.size(), 1u);
            EXPECT_NEAR(system.TimeDifference().Value().TotalSeconds(), 0, 1.0);
        } else {
            EXPECT_TRUE(timer.validated.empty());
            // Once for the start value false, once for the failed validation.
            EXPECT_EQ(timer.failed, 2);
        }
        // The frame after Destroy lets the old system go while its timer still exists. Otherwise
        // it could log into the next case and call a timer that is gone.
        system.GetGameObject().Destroy();
        engine->RunFrames(1);
    }
}

TEST_F(TimeValidationSystemTest, AJumpOfTheDeviceClockStartsANewValidationThatKeepsServerTime) {
    // The system notices a jump by comparing device time between checks, so the device clock has
    // to run along with the frames here.
    deviceTimePasses = true;
    TimeValidationSystem& system = Make();
    RunUntil([&] { return system.IsTimeValid(); });
    // The baseline lets the wait below react to a new start only, whatever number came before.
    const int validations = CountLines(*log, "[TimeValidation] Starting time validation...");
    // The clock and jumpedTicks must move by the same amount. With the first alone, the services
    // would follow the jump and the validated time would be an hour off.
    clock.Jump(TimeSpan::FromHours(1));
    jumpedTicks += TimeSpan::FromHours(1).Ticks();
    RunUntil([&] { return CountLines(*log, "[TimeValidation] Starting time validation...") > validations; }, 12);
    // The 3610 seconds are the jump of 3600 plus 10 seconds of ordinary device time, which is 40
    // frames of a quarter second.
    EXPECT_EQ(CountLines(*log, "[TimeValidation] Suspicious time change detected: 3610 seconds passed"), 1);
    RunUntil([&] { return CountLines(*log, "[TimeValidation] Time validated successfully: ") == 2; });
    // The corrected clock follows the services, not the moved device clock.
    const DateTime trueTime = clock.UtcNow().AddTicks(-jumpedTicks.load());
    // Within the frames a reply takes to land, far from the hour the device moved.
    EXPECT_NEAR((system.GetValidatedTime() - trueTime).TotalSeconds(), 0, 5.0);
    // Negative because the difference is server time less device time: with the device at 10:30
    // and the services at 9:30 it is -3600 seconds.
    EXPECT_NEAR(system.TimeDifference().Value().TotalSeconds(), -3600, 5.0);
}

TEST_F(TimeValidationSystemTest, ASystemRegisteredAfterValidationIsToldAtOnceAndOnlyOnce) {
    TimeValidationSystem& system = Make();
    RecordingTimer timer;
    system.RegisterTimerSystem(&timer);
    RunUntil([&] { return system.IsTimeValid(); });
    // Registered before the start: told of the start value false, then of the validation.
    EXPECT_EQ(timer.failed, 1);
    EXPECT_EQ(timer.validated.size(), 1u);
    RecordingTimer late;
    system.RegisterTimerSystem(&late);
    // No frame runs between the registration and this check, so the call itself must have told the
    // timer.
    ASSERT_EQ(late.validated.size(), 1u);
    EXPECT_EQ(late.validated[0], system.ServerTime().Value());
    // Registering the same object again neither tells it a second time nor logs a line.
    system.RegisterTimerSystem(&late);
    EXPECT_EQ(late.validated.size(), 1u);
    // One line each for timer and late. Both give the same id and both were accepted, so a repeat
    // is recognized by the object and not by its id.
    EXPECT_EQ(CountLines(*log, "[TimeValidation] Registered timer system: recording"), 2);
    system.UnregisterTimerSystem(&late);
    EXPECT_EQ(CountLines(*log, "[TimeValidation] Unregistered timer system: recording"), 1);
}

TEST_F(TimeValidationSystemTest, GettingTheTimeBeforeValidationWarnsAndGivesTheDeviceTime) {
    TimeValidationSystem& system = Make();
    // No frame has run, so nothing has been asked yet. The fake clock stands still, which allows
    // an exact comparison.
    EXPECT_EQ(system.GetValidatedTime(), clock.UtcNow());
    EXPECT_TRUE(log->Contains("[TimeValidation] Warning: Requesting time before validation completed"));
}

TEST(TimeResponses, TheThreeReplyShapesAndTheirFaults) {
    const DateTime t(2025, 3, 1, 9, 30, 15, Platform::DateTimeKind::Utc);
    // A case without an expected time is one where reading the reply must throw.
    struct Case {
        const char* name;
        std::string reply;
        TimeApiType type;
        std::optional<DateTime> expected;
    };
    // Offsets are taken off to get UTC: 12:30:15 at +03:00 and 04:00:15 at -05:30 are both
    // 09:30:15. A tick is 100 ns, so the fraction .123456 is 1234560 ticks. Impossible dates are
    // refused and not rolled over: 30 February does not become March, nor hour 24 the next day.
    // The custom case sends a reply that is good for another type, so its type alone makes it
    // fail.
    const Case cases[] = {
        {"world time", Platform::NetworkFixtures::WorldTimeReply(t), TimeApiType::WorldTimeApi, t},
        {"world time, +03:00", R"({"datetime": "2025-03-01T12:30:15.123456+03:00"})", TimeApiType::WorldTimeApi, t.AddTicks(1234560)},
        {"world time, -05:30", R"({"datetime": "2025-03-01T04:00:15-05:30"})", TimeApiType::WorldTimeApi, t},
        {"time api", Platform::NetworkFixtures::TimeApiReply(t), TimeApiType::TimeApi, t},
        {"world clock", Platform::NetworkFixtures::WorldClockReply(t), TimeApiType::WorldClockApi, t},
        {"time api, month 13", R"({"year":2025,"month":13,"day":1,"hour":9,"minute":30,"seconds":15})", TimeApiType::TimeApi, std::nullopt},
        {"time api, 30 February", R"({"year":2025,"month":2,"day":30,"hour":9,"minute":30,"seconds":15})", TimeApiType::TimeApi,
         std::nullopt},
        {"time api, hour 24", R"({"year":2025,"month":2,"day":3,"hour":24,"minute":0,"seconds":0})", TimeApiType::TimeApi, std::nullopt},
        {"time api, no seconds", R"({"year":2025,"month":3,"day":1,"hour":9,"minute":30})", TimeApiType::TimeApi, std::nullopt},
        {"world time, no datetime", R"({"utc_datetime": "2025-03-01T09:30:15Z"})", TimeApiType::WorldTimeApi, std::nullopt},
        {"world clock, not a date", R"({"currentDateTime": "yesterday"})", TimeApiType::WorldClockApi, std::nullopt},
        {"world clock, a number", R"({"currentDateTime": 5})", TimeApiType::WorldClockApi, std::nullopt},
        {"not JSON", "<html>busy</html>", TimeApiType::WorldTimeApi, std::nullopt},
        {"custom", Platform::NetworkFixtures::WorldTimeReply(t), TimeApiType::Custom, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected) {
            EXPECT_EQ(ReadTimeResponse(c.reply, c.type), *c.expected);
        } else {
            // Any exception type will do, since text that is not JSON and a month of 13 may fail
            // at different stages.
            EXPECT_ANY_THROW(ReadTimeResponse(c.reply, c.type));
        }
    }
}

TEST(ValidationSettingsFrom, ReadsEachServiceAndKeepsTheDefaultKindForAnUnknownOne) {
    Platform::LogService logService;
    // This test has no fixture, so it makes its own log service current. That must happen before
    // From runs, or the warning would not reach the sink.
    Platform::LogService::Scope logScope{logService};
    auto log = std::make_shared<Platform::RecordingLogSink>();
    logService.AddSink(log);
    Platform::Settings settings;
    ValidationSettings::Define(settings);
    // The keys number the services from 1, so time.url2 ends up in timeApis[1].
    settings.ApplyOverrides({{"time.url2", "http://127.0.0.1:1/now"},
                             {"time.kind2", "WorldClockApi"},
                             {"time.priority2", "-1"},
                             {"time.kind3", "Sundial"},
                             {"time.timeout1", "2.5"}},
                            "test");
    const ValidationSettings read = ValidationSettings::From(settings);
    ASSERT_EQ(read.timeApis.size(), 3u);
    EXPECT_EQ(read.timeApis[0].timeoutSeconds, 2.5f);
    EXPECT_EQ(read.timeApis[1].url, "http://127.0.0.1:1/now");
    EXPECT_EQ(read.timeApis[1].apiType, TimeApiType::WorldClockApi);
    // A negative priority is taken as given and not raised to zero.
    EXPECT_EQ(read.timeApis[1].priority, -1);
    // Same kind as the entry before, for another reason: service 2 was set to it, while service 3
    // has an unknown name and keeps its default.
    EXPECT_EQ(read.timeApis[2].apiType, TimeApiType::WorldClockApi);
    EXPECT_TRUE(log->Contains(Platform::LogLevel::Warning, "Unknown time service kind Sundial"));
    // Defaults are HTTPS.
    for (const TimeApiConfig& api : ValidationSettings::DefaultTimeApis()) {
        EXPECT_TRUE(api.url.starts_with("https://")) << api.url;
    }
}

} // namespace
} // namespace Veltrane::Core::TimeValidator
