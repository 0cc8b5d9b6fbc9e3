/*
 * Checks the path of a log line from the static Log calls through the installed LogService to its
 * sinks. On the way the on/off switch, the service's minimum level and each sink's own minimum can
 * stop the line, and registered secrets are replaced by ***. A LogService::Scope installs a
 * service for its lifetime and then restores the one before; with none installed, lines go to
 * stderr. The file sink's rotation is tested directly, without a service.
 */
#include "platform/base/Log.h"
#include "platform/base/LogService.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace Platform;

namespace {

// Binary mode keeps the bytes as written. A file that can't be opened gives an empty string, so a
// missing log shows up as a text mismatch.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

struct TempFolder : Testing::TempFolder {
    TempFolder() : Testing::TempFolder("mossgate-log") {}
};

class LogFixture : public testing::Test {
protected:
    // Has to be declared before scope: members are destroyed in reverse order, so the service is
    // uninstalled while it still exists.
    LogService service;
    LogService::Scope scope{service};
    // Shared with the service, so a test can read the entries that the service delivers.
    std::shared_ptr<RecordingLogSink> recording = std::make_shared<RecordingLogSink>();

    void SetUp() override { service.AddSink(recording); }
};

TEST_F(LogFixture, StaticEntryPointsReachTheInstalledService) {
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    const auto entries = recording->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].level, LogLevel::Debug);
    EXPECT_EQ(entries[3].level, LogLevel::Error);
    EXPECT_EQ(entries[3].text, "e");
    EXPECT_EQ(LogService::Current(), &service);
}

TEST_F(LogFixture, LoggingSwitchSilencesDebugAndInfoOnly) {
    struct Case {
        LogLevel level;
        bool writtenWhenOff;
    };
    // The switch spares warnings and errors. IsWritten has to agree with what Write really does
    // for the same level.
    const Case cases[] = {{LogLevel::Debug, false}, {LogLevel::Info, false}, {LogLevel::Warning, true}, {LogLevel::Error, true}};
    service.SetEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        // Makes the count below belong to this row alone.
        recording->Clear();
        Log::Write(c.level, "line");
        EXPECT_EQ(recording->Count(), c.writtenWhenOff ? 1u : 0u);
        EXPECT_EQ(Log::IsWritten(c.level), c.writtenWhenOff);
    }
    service.SetEnabled(true);
    Log::Info("back");
    EXPECT_TRUE(recording->Contains(LogLevel::Info, "back"));
}

TEST_F(LogFixture, MinimumLevel) {
    service.SetMinimumLevel(LogLevel::Warning);
    Log::Info("quiet");
    Log::Warning("loud");
    EXPECT_FALSE(recording->Contains("quiet"));
    EXPECT_TRUE(recording->Contains(LogLevel::Warning, "loud"));
}

// A quiet console beside a full record: each sink takes its own minimum, under the service's.
TEST_F(LogFixture, EachSinkHasItsOwnMinimumLevel) {
    auto console = std::make_shared<RecordingLogSink>();
    // The fixture's sink was added without a level and takes Debug lines too.
    service.AddSink(console, LogLevel::Info);
    Log::Debug("detail");
    Log::Info("started");
    EXPECT_TRUE(recording->Contains(LogLevel::Debug, "detail"));
    EXPECT_FALSE(console->Contains("detail"));
    EXPECT_TRUE(console->Contains(LogLevel::Info, "started"));
    // The service's minimum comes first: an Info line would pass the console's own level but no
    // longer gets that far.
    service.SetMinimumLevel(LogLevel::Warning);
    Log::Info("later");
    EXPECT_FALSE(recording->Contains("later"));
    EXPECT_FALSE(console->Contains("later"));
}

TEST_F(LogFixture, SecretsAreRedactedInEverySink) {
    auto second = std::make_shared<RecordingLogSink>();
    service.AddSink(second);
    service.AddSecret("0123456789abcdef0123456789abcdef");
    service.AddSecret("key");
    // The order of replacement matters: hiding "key" first would turn key-long into ***-long and
    // leave part of it readable.
    service.AddSecret("key-long"); // contains "key": hidden whole
    service.AddSecret("");         // ignored
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each occurrence is replaced on its own, so "keykey" gives six stars, and the stars don't
    // reveal the length of the secret.
    const Case cases[] = {
        {"save key 0123456789abcdef0123456789abcdef loaded", "save *** *** loaded"},
        {"sdk=key-long;", "sdk=***;"},
        {"keykey", "******"},
        {"nothing here", "nothing here"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        recording->Clear();
        second->Clear();
        Log::Error(c.text);
        // Guards the index below, since Texts()[0] needs at least one entry.
        ASSERT_EQ(recording->Count(), 1u);
        EXPECT_EQ(recording->Texts()[0], c.expected);
        EXPECT_EQ(second->Texts()[0], c.expected);
    }
    // Redacted in the file sink too.
    TempFolder folder;
    auto file = std::make_shared<FileLogSink>(folder.Path());
    service.AddSink(file);
    Log::Warning("install id key");
    service.Flush();
    EXPECT_EQ(ReadFile(file->Path()), "[Warning] install id ***\n");
    // Affects later lines alone; the one already in the file keeps its stars.
    service.RemoveSecret("key");
    Log::Warning("key");
    EXPECT_EQ(ReadFile(file->Path()), "[Warning] install id ***\n[Warning] key\n");
}

TEST_F(LogFixture, FileSinkWritesUtf8VerbatimAndKeepsWarningsWhenOff) {
    TempFolder folder;
    // The subfolder doesn't exist yet, so the sink has to create it.
    auto file = std::make_shared<FileLogSink>(folder.Path() / "nested");
    ASSERT_TRUE(file->IsOpen());
    service.AddSink(file);
    service.SetEnabled(false);
    Log::Info("hidden");
    // The text has multi-byte characters and a misspelling, to show that the sink corrects and
    // converts nothing.
    Log::Warning("Не найдено число \xE2\x80\x91 \xE2\x80\x93 recieve");
    Log::Error("boom");
    // Read with the sink still open and without a Flush, so warnings and errors have to reach the
    // file as they are logged.
    EXPECT_EQ(ReadFile(folder.Path() / "nested" / "log.txt"),
              "[Warning] Не найдено число \xE2\x80\x91 \xE2\x80\x93 recieve\n[Error] boom\n");
}

TEST(FileLogSink, RotatesKeepingOnePreviousFile) {
    TempFolder folder;
    const std::string line(99, 'x'); // "[Info] " + 99 + "\n" = 107 bytes
    {
        // With the digit appended, a line takes 7 + 100 + 1 = 108 bytes. Two make 216 and fit
        // under 250; a third would make 324.
        FileLogSink sink(folder.Path(), 250);
        sink.Write(LogLevel::Info, line + "1");
        sink.Write(LogLevel::Info, line + "2");
        EXPECT_FALSE(std::filesystem::exists(sink.PreviousPath()));
        sink.Write(LogLevel::Info, line + "3"); // would pass 250: rotates first
        EXPECT_EQ(ReadFile(sink.PreviousPath()), "[Info] " + line + "1\n[Info] " + line + "2\n");
        EXPECT_EQ(ReadFile(sink.Path()), "[Info] " + line + "3\n");
        sink.Write(LogLevel::Info, line + "4");
        sink.Write(LogLevel::Info, line + "5");
        EXPECT_EQ(ReadFile(sink.PreviousPath()), "[Info] " + line + "3\n[Info] " + line + "4\n");
        EXPECT_EQ(ReadFile(sink.Path()), "[Info] " + line + "5\n");
    }
    // A new sink appends to the existing file and counts its size.
    FileLogSink again(folder.Path(), 250);
    again.Write(LogLevel::Info, line + "6");
    again.Write(LogLevel::Info, line + "7");
    EXPECT_EQ(ReadFile(again.PreviousPath()), "[Info] " + line + "5\n[Info] " + line + "6\n");
    // One line longer than the limit is still written whole into a fresh file.
    const std::string huge(400, 'y');
    // At 8 + 400 + 1 = 409 bytes it can't fit any file under the limit, so rotation must not be
    // retried until it does.
    again.Write(LogLevel::Error, huge);
    EXPECT_EQ(ReadFile(again.Path()), "[Error] " + huge + "\n");
    // However often it rotates, the folder holds the current and the previous file and nothing
    // else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(LogService, ScopesNestAndRestore) {
    LogService outer;
    auto outerSink = std::make_shared<RecordingLogSink>();
    outer.AddSink(outerSink);
    LogService::Scope outerScope(outer);
    {
        // The inner block ends before the next log call; its scope goes first and puts the outer
        // service back.
        LogService inner;
        auto innerSink = std::make_shared<RecordingLogSink>();
        inner.AddSink(innerSink);
        LogService::Scope innerScope(inner);
        Log::Info("to inner");
        EXPECT_TRUE(innerSink->Contains("to inner"));
    }
    Log::Info("to outer");
    EXPECT_TRUE(outerSink->Contains("to outer"));
    EXPECT_FALSE(outerSink->Contains("to inner"));
}

TEST(LogService, WithoutServiceWritesToStderr) {
    // If a service were still installed, the line would go to its sinks and the captured text
    // would prove nothing.
    ASSERT_EQ(LogService::Current(), nullptr);
    testing::internal::CaptureStderr();
    Log::Warning("plain");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Warning] plain\n");
}

// A sink that logs while writing must not deadlock.
class ReentrantSink : public ILogSink {
public:
    // Reacts to one text and logs a different one, so the nested call can't trigger itself again.
    void Write(LogLevel, std::string_view text) override {
        if (text == "outer") {
            Log::Info("inner");
        }
    }
};

TEST_F(LogFixture, ReentrantSinkFallsBackToStderr) {
    service.AddSink(std::make_shared<ReentrantSink>());
    testing::internal::CaptureStderr();
    Log::Info("outer");
    // The line logged from inside Write goes to stderr instead of waiting for the delivery in
    // progress.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Info] inner\n");
}

TEST_F(LogFixture, WorkersMayLog) {
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        // Takes t by value, because the loop variable changes while the threads run.
        workers.emplace_back([t] {
            for (int i = 0; i < 250; ++i) {
                Log::Info("worker " + std::to_string(t));
            }
        });
    }
    // Joined before counting, so that no thread is still writing; destroying a joinable
    // std::thread would also end the program.
    for (auto& worker : workers) {
        worker.join();
    }
    // 4 threads times 250 lines; a lost or doubled entry changes the total.
    EXPECT_EQ(recording->Count(), 1000u);
}

} // namespace
