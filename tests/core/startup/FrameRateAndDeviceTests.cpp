/*
 * Checks how a frame-rate target is chosen, first from measured frames and then from the values of
 * the device. FakeFrames feeds a scheduler with frames of a set length, so a minute of waiting
 * costs no real time. The adjuster is not handed that scheduler: it works on the one whose Scope
 * is open, and the tests read the target back from there. The device test sends overrides through
 * DeviceInfo::Read into the starting pointer's choice.
 */
#include "core/app/StartingPointer.h"
#include "core/startup/DeviceInfo.h"
#include "core/startup/DynamicFrameRateAdjuster.h"

#include "platform/async/Forget.h"
#include "platform/async/Scheduler.h"
#include "platform/io/Settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using Veltrane::Core::DeviceInfo;
using Veltrane::Core::StartingPointer;
using Veltrane::Core::Utility::DynamicFrameRateAdjuster;

namespace {

// A frame clock the test drives: every frame lasts `frameSeconds` of unscaled time.
struct FakeFrames {
    Platform::Scheduler scheduler;
    // Declared after the scheduler it refers to, so it is closed before the scheduler is
    // destroyed.
    Platform::Scheduler::Scope scope{scheduler};
    double frameSeconds = 1.0 / 60;
    void Frame() {
        scheduler.BeginFrame(frameSeconds, frameSeconds, frameSeconds);
        scheduler.RunContinuations();
        scheduler.RunEndOfFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST(DynamicFrameRateAdjuster, ChoicesFollowTheMeasuredRate) {
    DynamicFrameRateAdjuster adjuster;
    struct Case {
        double rate;
        int expected;
    };
    // The lower bounds belong to the higher class: 55 still gives 60 and 40 still gives 45, while
    // 54.99 and 39.9 fall one class. Neither 10 nor infinity leaves the range from 30 to 60.
    const Case cases[] = {{55, 60}, {54.99, 45}, {40, 45}, {39.9, 30}, {10, 30}, {120, 60}, {std::numeric_limits<double>::infinity(), 60}};
    for (const auto& c : cases) EXPECT_EQ(adjuster.ChooseFrameRate(c.rate), c.expected) << c.rate;
}

TEST(DynamicFrameRateAdjuster, AMeasurementOfAHundredFramesSetsTheTargetOnlyWhenItDiffers) {
    struct Case {
        double frameSeconds;
        int start;
        int expected;
    };
    // The target can go down (50 frames a second: 60 to 45) and up (58: 30 to 60). At 41 the
    // choice is the 45 already set. Frames of zero length must not break the division and count as
    // the fastest rate.
    const Case cases[] = {{1.0 / 50, 60, 45}, {1.0 / 25, 60, 30}, {1.0 / 58, 30, 60}, {1.0 / 41, 45, 45}, {0.0, 30, 60}};
    for (const auto& c : cases) {
        FakeFrames frames;
        frames.frameSeconds = c.frameSeconds;
        frames.Frame();
        frames.scheduler.SetTargetFrameRate(c.start);
        DynamicFrameRateAdjuster adjuster;
        Platform::Task<> measuring = adjuster.AdjustFrameRate();
        // One frame short of the hundred: the measurement is still open and the old target still
        // stands.
        frames.Frames(99);
        EXPECT_FALSE(measuring.IsCompleted());
        EXPECT_EQ(frames.scheduler.TargetFrameRate(), c.start);
        frames.Frame();
        ASSERT_TRUE(measuring.IsCompletedSuccessfully());
        EXPECT_EQ(frames.scheduler.TargetFrameRate(), c.expected) << c.frameSeconds;
    }
}

TEST(DynamicFrameRateAdjuster, MonitoringWaitsAMinuteBeforeEachMeasurement) {
    FakeFrames frames;
    frames.frameSeconds = 1.0 / 30; // a slow machine
    frames.scheduler.SetTargetFrameRate(60);
    DynamicFrameRateAdjuster adjuster;
    Platform::CancellationTokenSource lifetime;
    adjuster.StartPerformanceMonitoring(lifetime.Token());
    // 1770 frames of 1/30 s are 59 s, just under the minute. The 31 frames that follow bring it to
    // 1801, a little over 60 s, and the next hundred complete the measurement.
    frames.Frames(30 * 59);
    EXPECT_EQ(frames.scheduler.TargetFrameRate(), 60);
    EXPECT_FALSE(adjuster.IsAdjusting());
    frames.Frames(31);
    EXPECT_TRUE(adjuster.IsAdjusting());
    frames.Frames(100);
    EXPECT_FALSE(adjuster.IsAdjusting());
    EXPECT_EQ(frames.scheduler.TargetFrameRate(), 30);
    lifetime.Cancel();
    frames.Frames(30 * 61 + 100);
    EXPECT_EQ(frames.scheduler.TargetFrameRate(), 30);
}

TEST(DeviceInfo, CommandLineOverridesReplaceTheMachinesValues) {
    Platform::Settings settings;
    settings.ApplyOverrides(std::map<std::string, std::string>{{"cpu_mhz", "1499"}, {"cpu_count", "8"}, {"memory_mb", "8000"}});
    const DeviceInfo device = DeviceInfo::Read(&settings);
    EXPECT_EQ(device.processorFrequency, 1499);
    EXPECT_EQ(device.processorCount, 8);
    EXPECT_EQ(device.systemMemorySize, 8000);
    EXPECT_EQ(StartingPointer::ChooseTargetFrameRate(device), 30);

    Platform::Settings onlyFrequency;
    onlyFrequency.ApplyOverrides(std::map<std::string, std::string>{{"cpu_mhz", "1499"}});
    // The other two values come from the machine running the test, but a frequency below 1500
    // gives 30 whatever they are.
    EXPECT_EQ(StartingPointer::ChooseTargetFrameRate(DeviceInfo::Read(&onlyFrequency)), 30);

    const DeviceInfo machine = DeviceInfo::Read();
    EXPECT_GT(machine.processorCount, 0);
    EXPECT_GT(machine.systemMemorySize, 0);
}

} // namespace
