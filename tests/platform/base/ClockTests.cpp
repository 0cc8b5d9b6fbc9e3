#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Format.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform;

namespace {

class ClockFixture : public testing::Test {
protected:
    FakeClock clock{DateTime(2024, 3, 10, 22, 30, 0, DateTimeKind::Utc), TimeSpan(3, 0, 0)};
    IClock::Scope scope{clock};
};

TEST_F(ClockFixture, EveryReadGoesThroughTheInstalledClock) {
    EXPECT_EQ(&IClock::Current(), &clock);
    EXPECT_EQ(IClock::Current().UtcNow(), DateTime(2024, 3, 10, 22, 30, 0));
    EXPECT_EQ(IClock::Current().UtcNow().Kind(), DateTimeKind::Utc);
}

TEST_F(ClockFixture, LocalTimesFollowTheZone) {
    struct Case {
        TimeSpan offset;
        DateTime localNow;
        DateTime today;
        DateTime nextMidnight;
    };
    const Case cases[] = {
        {TimeSpan(3, 0, 0), DateTime(2024, 3, 11, 1, 30, 0), DateTime(2024, 3, 11), DateTime(2024, 3, 12)},
        {TimeSpan::Zero(), DateTime(2024, 3, 10, 22, 30, 0), DateTime(2024, 3, 10), DateTime(2024, 3, 11)},
        {-TimeSpan(5, 0, 0), DateTime(2024, 3, 10, 17, 30, 0), DateTime(2024, 3, 10), DateTime(2024, 3, 11)},
        {TimeSpan(5, 30, 0), DateTime(2024, 3, 11, 4, 0, 0), DateTime(2024, 3, 11), DateTime(2024, 3, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset.TotalHours());
        clock.SetLocalOffset(c.offset);
        EXPECT_EQ(clock.LocalOffset(), c.offset);
        EXPECT_EQ(clock.LocalNow(), c.localNow);
        EXPECT_EQ(clock.LocalNow().Kind(), DateTimeKind::Local);
        EXPECT_EQ(clock.LocalToday(), c.today);
        EXPECT_EQ(clock.NextLocalMidnight(), c.nextMidnight);
        EXPECT_EQ(clock.UntilNextLocalMidnight(), c.nextMidnight - c.localNow);
        EXPECT_EQ(clock.ToUtc(clock.LocalNow()), clock.UtcNow());
    }
}

TEST_F(ClockFixture, AdvanceMovesWallAndUptimeJumpOnlyWall) {
    clock.Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 3, 10, 22, 31, 30));
    EXPECT_EQ(clock.Uptime(), TimeSpan::FromSeconds(90));

    clock.Jump(-TimeSpan(2, 0, 0)); // the user moved the device clock back
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 3, 10, 20, 31, 30));
    EXPECT_EQ(clock.Uptime(), TimeSpan::FromSeconds(90));

    clock.Set(DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Local)); // local midnight at +3
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 12, 31, 21, 0, 0));
    EXPECT_EQ(clock.Uptime(), TimeSpan::FromSeconds(90));

    EXPECT_THROW(clock.Advance(-TimeSpan(1)), ArgumentException);
    EXPECT_EQ(ClampNonNegative(DateTime(2024, 1, 1) - DateTime(2024, 1, 2)), TimeSpan::Zero());
    EXPECT_EQ(ClampNonNegative(TimeSpan(0, 0, 5)), TimeSpan(0, 0, 5));
}

TEST_F(ClockFixture, LocalOffsetsInDateFormats) {
    EXPECT_EQ(Format("{0:zzz}", clock.LocalNow()), "+03:00");
    EXPECT_EQ(Format("{0:%K}", clock.LocalNow()), "+03:00");
    EXPECT_EQ(Format("{0:zz}", clock.UtcNow()), "+00");
    clock.SetLocalOffset(-TimeSpan(9, 30, 0));
    EXPECT_EQ(Format("{0:zzz}", clock.LocalNow()), "-09:30");
    EXPECT_EQ(Format("{0:%z}", clock.LocalNow()), "-9");
}

TEST(ClockScope, RestoresThePreviousClock) {
    IClock& before = IClock::Current();
    {
        FakeClock fake;
        IClock::Scope scope(fake);
        EXPECT_EQ(&IClock::Current(), &fake);
        EXPECT_EQ(fake.UtcNow(), DateTime(2024, 1, 1, 12, 0, 0));
        EXPECT_EQ(fake.Uptime(), TimeSpan::Zero());
    }
    EXPECT_EQ(&IClock::Current(), &before);
}

TEST(SystemClock, ReadsTheMachineClockAndZone) {
    SystemClock clock;
    const DateTime utc = clock.UtcNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_GT(utc, DateTime(2020, 1, 1));
    const TimeSpan first = clock.Uptime();
    EXPECT_GE(clock.Uptime(), first);
    // A fixed zone in the TZ environment is honoured.
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    setenv("TZ", "UTC-05:30", 1); // POSIX: 5:30 east of UTC
    tzset();
    EXPECT_EQ(clock.LocalOffsetAt(utc), TimeSpan(5, 30, 0));
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

} // namespace
