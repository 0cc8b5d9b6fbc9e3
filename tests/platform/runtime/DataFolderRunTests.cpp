// The data folder of a run: one game per folder, and the calendar a virtual-time run starts on.
#include "platform/base/Clock.h"
#include "platform/base/LogSinks.h"
#include "platform/io/DataFolder.h"
#include "platform/io/DataFolderLock.h"
#include "platform/io/Files.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Options for a run on the given folder. The log is recorded so that a test can search it through
// LogRecord.
RuntimeOptions On(const fs::path& folder) {
    RuntimeOptions options;
    options.dataDir = folder;
    options.logToStdout = false;
    options.recordLog = true;
    return options;
}

TEST(DataFolderRun, ASecondRunOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    Testing::TempFolder folder("mossgate-lock");
    {
        // The first run holds the folder until the end of this block; the run after the block
        // depends on that release.
        Runtime first(On(folder.Path()));
        // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
        try {
            Runtime second(On(folder.Path()));
            ADD_FAILURE() << "a second run started on a folder in use";
        } catch (const DataFolderInUseException& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(folder.Path().string()), std::string::npos) << message;
            EXPECT_NE(message.find("in use"), std::string::npos) << message;
            // Both runs live in this process, so the holder named is our own process id. The lock
            // therefore has to refuse a second holder inside one process as well.
            EXPECT_NE(message.find("process " + std::to_string(::getpid())), std::string::npos) << message;
        }
        // The first run goes on undisturbed.
        EXPECT_EQ(Runtime::TryCurrent(), &first);
        EXPECT_EQ(first.RunFrames(3), 3);
        // Another folder is fine.
        Runtime other(On(folder.Path() / "other"));
    }
    Runtime again(On(folder.Path()));
    EXPECT_EQ(again.RunFrames(1), 1);
}

TEST(DataFolderRun, ALockHeldByAnotherProcessRefusesTheRunAndGoesWithThatProcess) {
    Testing::TempFolder folder("mossgate-lock");
    // The pipes put the two processes in order without sleeping: the child reports on the first
    // that it holds the lock, and waits on the second until the parent has seen the refusal.
    int ready[2], finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never returns into the test framework or runs the
    // parent's destructors. Code 0 means that the lock was taken and both bytes passed, 2 a failed
    // pipe call, 3 an exception.
    if (child == 0) {
        int code = 0;
        try {
            DataFolderLock lock(folder.Path());
            char byte = 1;
            code = ::write(ready[1], &byte, 1) == 1 && ::read(finish[0], &byte, 1) == 1 ? 0 : 2;
        } catch (...) {
            code = 3;
        }
        ::_exit(code); // the kernel drops the lock with the process
    }
    char byte = 0;
    // Blocks until the child holds the lock; without it the run below could get to the folder
    // first.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_THROW(Runtime(On(folder.Path())), DataFolderInUseException);
    EXPECT_EQ(::write(finish[1], &byte, 1), 1);
    int status = 0;
    // Once the child has been waited for, its lock is gone too, so the last run can take the
    // folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {ready[0], ready[1], finish[0], finish[1]}) {
        ::close(fd);
    }
    Runtime after(On(folder.Path()));
    EXPECT_EQ(after.RunFrames(1), 1);
}

TEST(DataFolderRun, TheCalendarStartsWhereTheOptionsOrTheSettingSayElseAtTheRealTime) {
    // Three different dates, so the start that is read back tells which source was used.
    const DateTime fixed(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc);
    const DateTime setting(2030, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    const DateTime shipped(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    struct Case {
        const char* name;
        bool startTime;
        std::string calendarStart;
        bool realCalendar;
        std::optional<DateTime> expected; // none: the real time
        bool error;
    };
    // The order these rows pin down: a start time in the options beats the setting, and a setting
    // that can be read beats realCalendar. With neither, realCalendar chooses between the real
    // time and the shipped date. A setting without a zone is read as UTC, and one that cannot be
    // read logs an error and here gives the real time.
    const Case cases[] = {
        {"nothing", false, "", false, shipped, false},
        {"the real calendar", false, "", true, std::nullopt, false},
        {"the setting", false, "2030-05-06T07:08:09Z", true, setting, false},
        {"the setting without a zone", false, "2030-05-06T07:08:09", false, setting, false},
        {"the options before the setting", true, "2030-05-06T07:08:09Z", true, fixed, false},
        {"a bad setting", false, "next tuesday", true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder folder("mossgate-calendar");
        RuntimeOptions options = On(folder.Path());
        if (c.startTime) {
            options.startTime = fixed;
        }
        if (!c.calendarStart.empty()) {
            options.settingsOverrides[Runtime::CalendarStartSetting] = c.calendarStart;
        }
        options.realCalendar = c.realCalendar;
        // The real start time is not known exactly, so it is bracketed by readings taken before
        // and after the run is built.
        const DateTime before = SystemClock().UtcNow();
        Runtime run(options);
        const DateTime after = SystemClock().UtcNow();
        // The clock is the fake one even when its calendar starts at the real time.
        ASSERT_NE(run.Fake(), nullptr);
        const DateTime start = run.Clock().UtcNow();
        EXPECT_EQ(start.Kind(), DateTimeKind::Utc);
        if (c.expected) {
            EXPECT_EQ(start, *c.expected);
        } else {
            EXPECT_GE(start, before);
            EXPECT_LE(start, after);
            // The offset is asked for at the start instant because a zone's offset can change over
            // the year.
            EXPECT_EQ(run.Clock().LocalOffset(), SystemClock().LocalOffsetAt(start));
        }
        // Checked in both directions: only the bad setting may log an error that names the
        // setting.
        EXPECT_EQ(run.LogRecord()->Contains(LogLevel::Error, Runtime::CalendarStartSetting), c.error);
        // Frame time stays virtual: 60 frames are one second on the calendar.
        run.RunFrames(60);
        EXPECT_NEAR((run.Clock().UtcNow() - start).TotalSeconds(), 1.0, 1e-6);
    }
}

} // namespace
