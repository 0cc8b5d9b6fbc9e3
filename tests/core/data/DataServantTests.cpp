/*
 * Runs the save service through whole starts on a test data folder. A test writes section files,
 * builds a DataStart, adds its sections before Run and then compares both the objects and the
 * files; a further DataStart on the same folder plays the next launch. Loading covers reading the
 * file, the due migration steps and ModuleLoaded, and ends in the section being written back. If
 * one of these fails, the file is moved aside and defaults take over. FramedDataTest adds an
 * engine, under which saves wait for the end of the frame.
 */
#include "DataTestSupport.h"

#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Settings.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Veltrane::Core;
using DataTest::DataFolderTest;
using DataTest::DataStart;
namespace fs = std::filesystem;

namespace {

class SampleSection final : public DataModule {
public:
    MG_DATA_MODULE(SampleSection, "Tests");

    // Both containers start filled so that a test can tell a list that was replaced from a map
    // that was merged with its defaults.
    std::vector<std::string> Items{"a", "b"};
    std::map<std::string, int> Scores{{"A", 1}};
    Platform::ReactiveProperty<int> Counter{0};

    MG_JSON_MEMBERS_WITH_BASE(SampleSection, DataModule, Items, Scores, Counter)
};

// A section a module scene binds after start-up.
class LaterSection final : public DataModule {
public:
    MG_DATA_MODULE(LaterSection, "Tests");

    Platform::ReactiveProperty<int> Counter{0};
    // Left out of the member list, so it counts calls in this object and is not saved.
    int Loaded = 0;
    void ModuleLoaded() override { ++Loaded; }

    MG_JSON_MEMBERS_WITH_BASE(LaterSection, DataModule, Counter)
};

class MigratingSection final : public DataModule {
public:
    MG_DATA_MODULE(MigratingSection, "Tests");

    // The steps add 10 and 1000, so the number shows which of them ran: a stored 1 that passes
    // both becomes 1011.
    int Value = 0;
    std::map<std::string, int> Marks;
    MG_JSON_MEMBERS_WITH_BASE(MigratingSection, DataModule, Value, Marks)

    // Not saved: what happened.
    std::vector<std::string> ran;
    int loadedCalls = 0;
    // Failures to stage.
    int failLoadedTimes = 0;
    bool failMigration = false;
    bool badStepVersion = false;

    void ModuleLoaded() override {
        // Counted before the throw, so a failed call counts too.
        ++loadedCalls;
        if (failLoadedTimes > 0) {
            // Counting down first lets 1 fail one call and succeed on the next, while 100 keeps
            // failing through a whole start.
            --failLoadedTimes;
            throw std::runtime_error("MigratingSection could not settle");
        }
    }

protected:
    void DeclareMigrations(Migrations& m) override {
        // The order here is not the order of running: steps are sorted by version, and the two for
        // 1.1 keep their order of declaration.
        m.BumpToVersion("2.0", &MigratingSection::To20);
        m.BumpToVersion("1.1", &MigratingSection::To11);
        m.BumpToVersion("1.2.5", &MigratingSection::To125);
        m.BumpToVersion("1.1", &MigratingSection::To11Again);
        if (badStepVersion) {
            // 1.x is no version number, so with the flag set the section's load fails although the
            // other steps are valid.
            m.BumpToVersion("1.x", &MigratingSection::To11);
        }
    }

private:
    void To20() {
        ran.push_back("2.0");
        if (failMigration) {
            throw std::runtime_error("the 2.0 step broke");
        }
        Value += 1000;
    }
    void To11() {
        ran.push_back("1.1");
        Value += 10;
    }
    void To11Again() { ran.push_back("1.1 again"); }
    void To125() { ran.push_back("1.2.5"); }
};

// A reactive property is stored as an object with a Value member, not as a bare number.
int Counter(const Platform::Json::Value& json) { return json["Counter"]["Value"].get<int>(); }

} // namespace

TEST_F(DataFolderTest, FirstAndSecondStartOnAnEmptyDataFolder) {
    {
        // The scope ends the first start, so the second one has just the files to go by.
        DataStart start;
        auto sample = start.Add<SampleSection>();
        start.Run(Settings());
        EXPECT_EQ(start.app->Session.Value(), 0);
        EXPECT_EQ(start.app->FirstOpen, Now());
        EXPECT_EQ(start.app->FirstOpen.Kind(), Platform::DateTimeKind::Utc);
        EXPECT_EQ(start.app->Version(), "1.0.0");
        EXPECT_TRUE(start.app->IsReady());
        EXPECT_TRUE(sample->IsReady());
        EXPECT_EQ(start.data->State(), ServantState::Ready);
        EXPECT_EQ(start.user->State(), ServantState::Ready);
    }
    EXPECT_EQ(Names(Datas()), (std::vector<std::string>{"AppData.json", "SampleSection.json"}));
    for (const char* name : {"AppData", "SampleSection"}) {
        const std::string text = Read(File(name));
        EXPECT_TRUE(CryptoUtils::LooksLikeBase64(text)) << name;
        EXPECT_EQ(text.find('\n'), std::string::npos) << name;
    }
    EXPECT_EQ(Open(File("AppData"))["Session"]["Value"], 0);
    EXPECT_EQ(Open(File("AppData"))["FirstOpen"], "2025-03-01T09:30:00Z");

    clock.Advance(Platform::TimeSpan::FromHours(5));
    DataStart second;
    second.Add<SampleSection>();
    second.Run(Settings());
    // No file means session 0; a loaded file moves the count on, here from 0 to 1.
    EXPECT_EQ(second.app->Session.Value(), 1);
    EXPECT_EQ(second.app->FirstOpen, Now());
    EXPECT_EQ(Open(File("AppData"))["Session"]["Value"], 1);
    // Five hours have passed on the clock, yet the file keeps the moment of the first start.
    EXPECT_EQ(Open(File("AppData"))["FirstOpen"], "2025-03-01T09:30:00Z");
}

TEST_F(DataFolderTest, PlainJsonIsReadAsItIsWithListsReplacedAndMapsMerged) {
    Write(File("SampleSection"), R"({"Items":["x"],"Scores":{"B":2},"Counter":{"Value":3},"Unknown":true})");
    DataStart start;
    auto sample = start.Add<SampleSection>();
    start.Run(Settings());
    EXPECT_EQ(sample->Items, (std::vector<std::string>{"x"}));
    // A comes from the defaults and B from the file; the file's list, in contrast, replaced a and
    // b.
    EXPECT_EQ(sample->Scores, (std::map<std::string, int>{{"A", 1}, {"B", 2}}));
    EXPECT_EQ(sample->Counter.Value(), 3);
    // Written back enciphered at once.
    const std::string text = Read(File("SampleSection"));
    EXPECT_TRUE(CryptoUtils::LooksLikeBase64(text));
    EXPECT_EQ(Counter(Open(File("SampleSection"))), 3);
    // The member Unknown matches nothing in the section and is passed over without an error.
    EXPECT_FALSE(log->Contains(Platform::LogLevel::Error, ""));
}

TEST_F(DataFolderTest, MigrationsRunInVersionOrderAndOnlyOnce) {
    struct Case {
        const char* stored; // nullptr: no Version member
        const char* build;
        std::vector<std::string> ran;
        std::string version;
    };
    // When the stored version is below the build's, the steps above the stored version run, even
    // those above the build: 2.0 runs under 1.3.0. Then the build version is stored. A file
    // without Version is treated like 1.0 here.
    const std::vector<Case> cases = {
        {"1.0", "1.3.0", {"1.1", "1.1 again", "1.2.5", "2.0"}, "1.3.0"},
        {nullptr, "1.3.0", {"1.1", "1.1 again", "1.2.5", "2.0"}, "1.3.0"},
        {"1.3.0", "1.3.0", {}, "1.3.0"},
        {"1.3.0", "1.4.0", {"2.0"}, "1.4.0"},        // still above the stored version
        {"1.2", "1.2.0", {"1.2.5", "2.0"}, "1.2.0"}, // a missing part ranks below 0
        {"9.0", "1.3.0", {}, "9.0"},                 // newer than the build: kept, nothing runs
        {"2.0", "2.0.1", {}, "2.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " -> " + c.build);
        fs::remove_all(Datas());
        Write(File("MigratingSection"),
              c.stored ? std::string(R"({"Version":")") + c.stored + R"(","Value":1})" : std::string(R"({"Value":1})"));
        DataStart start;
        auto section = start.Add<MigratingSection>();
        start.Run(Settings(c.build));
        EXPECT_EQ(section->ran, c.ran);
        EXPECT_EQ(section->Version(), c.version);
        EXPECT_EQ(Open(File("MigratingSection"))["Version"], c.version);

        // The next start under the same build runs nothing.
        DataStart again;
        auto next = again.Add<MigratingSection>();
        again.Run(Settings(c.build));
        EXPECT_TRUE(next->ran.empty());
        // Equal values show the steps were not applied twice: the first row stays at 1011 and does
        // not reach 2021.
        EXPECT_EQ(next->Value, section->Value);
    }
    // A section without a file gets the build version with its defaults, and no step runs.
    fs::remove_all(Datas());
    DataStart fresh;
    auto section = fresh.Add<MigratingSection>();
    fresh.Run(Settings("1.3.0"));
    EXPECT_TRUE(section->ran.empty());
    EXPECT_EQ(section->Version(), "1.3.0");
    EXPECT_EQ(section->loadedCalls, 1);
}

TEST_F(DataFolderTest, ASaveRequestedBeforeTheSectionIsReadyIsWrittenOnceItIs) {
    DataStart start;
    auto sample = start.Add<SampleSection>();
    // Make sets the services up without loading, which leaves room for a save that comes too
    // early.
    start.Make(Settings());
    sample->Counter.SetValue(5);
    sample->Save();
    EXPECT_FALSE(fs::exists(File("SampleSection")));

    // Only the core load: the game section is not ready yet.
    std::vector<Servant*> servants{start.data.get()};
    start.data->CollectDependencies(servants);
    // This load covers the core section alone; SampleSection waits for the user service, so its
    // early save is still pending.
    auto dataLoad = start.data->Load();
    EXPECT_TRUE(fs::exists(File("AppData")));
    EXPECT_FALSE(fs::exists(File("SampleSection")));
    EXPECT_FALSE(sample->IsReady());

    std::vector<Servant*> both{start.data.get(), start.user.get()};
    start.user->CollectDependencies(both);
    auto userLoad = start.user->Load();
    ASSERT_TRUE(sample->IsReady());
    // The 5 set before the load survives because there was no file to read over it.
    EXPECT_EQ(Counter(Open(File("SampleSection"))), 5);

    // From now on every Save writes at once.
    sample->Counter.SetValue(9);
    sample->Save();
    EXPECT_EQ(Counter(Open(File("SampleSection"))), 9);
    start.app->BoughtProducts.push_back("no_ads");
    start.app->Save();
    EXPECT_EQ(Open(File("AppData"))["BoughtProducts"], Platform::Json::Value::parse(R"(["no_ads"])"));

    // Save(null) writes every section.
    sample->Counter.SetValue(11);
    start.app->Session.SetValue(40);
    // Neither section called Save after its change, so both values can reach the disk through this
    // call alone.
    start.data->Save(nullptr);
    EXPECT_EQ(Counter(Open(File("SampleSection"))), 11);
    EXPECT_EQ(Open(File("AppData"))["Session"]["Value"], 40);
}

// The frame loop the game runs the data service in: saves during a frame wait for its end.
class FramedDataTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        input.Attach(engine);
        start.engine = &engine;
        start.input = &input;
        sample = start.Add<SampleSection>();
        start.Run(Settings());
        ASSERT_TRUE(sample->IsReady());
    }
    void TearDown() override {
        // The services are dropped before the base fixture is torn down; as a member, start would
        // otherwise live on past TearDown.
        start = DataStart{};
        DataFolderTest::TearDown();
    }

    // Runs one frame whose Update does `work`.
    void Frame(std::function<void()> work) {
        // The hook is removed after its one frame, or the next Frame would run the old work as
        // well.
        Platform::Disposable hook = engine.AddHook(Platform::FramePhase::Update, std::move(work));
        engine.RunFrames(1);
        hook.Dispose();
    }
    int OnDisk() const { return Counter(Open(File("SampleSection"))); }
    void Set(int value) {
        sample->Counter.SetValue(value);
        sample->Save();
    }

    // Members are destroyed in reverse, so the engine and the input outlive start, which holds
    // plain pointers to both.
    Platform::Engine engine{Platform::EngineOptions{}, &scheduler};
    Platform::Input input;
    DataStart start;
    std::shared_ptr<SampleSection> sample;
};

TEST_F(FramedDataTest, SavesOfOneFrameAreOneWriteOfTheLastValueAtItsEnd) {
    // Start-up writes files too, so the counts are taken from here on.
    const size_t before = start.data->WriteCount();
    int duringFrame = -1;
    Frame([&] {
        Set(1);
        Set(2);
        Set(3);
        duringFrame = OnDisk();
    });
    // The file still holds the 0 written at start-up while three saves wait.
    EXPECT_EQ(duringFrame, 0);
    EXPECT_EQ(OnDisk(), 3);
    EXPECT_EQ(start.data->WriteCount() - before, 1u);

    // Two sections saved in a frame: one write each.
    Frame([&] {
        Set(4);
        start.app->Session.SetValue(50);
        start.app->Save();
        // The second save of this section joins the one already waiting; with AppData that makes 2
        // writes on top of 1, hence 3.
        Set(5);
    });
    EXPECT_EQ(OnDisk(), 5);
    EXPECT_EQ(Open(File("AppData"))["Session"]["Value"], 50);
    EXPECT_EQ(start.data->WriteCount() - before, 3u);

    // A frame without saves writes nothing; outside a frame a Save writes at once.
    Frame([] {});
    EXPECT_EQ(start.data->WriteCount() - before, 3u);
    Set(6);
    EXPECT_EQ(OnDisk(), 6);
}

TEST_F(FramedDataTest, SaveNowThePauseAndTheQuitWriteAtOnce) {
    int afterSaveNow = -1;
    int afterPause = -1;
    int whilePaused = -1;
    Frame([&] {
        Set(1);
        sample->Counter.SetValue(2);
        // SaveNow writes the section as it stands, so 2 is stored although it was set after the
        // last Save.
        sample->SaveNow();
        afterSaveNow = OnDisk();
        // The earlier Save of the frame was taken by SaveNow: nothing is left to write.
    });
    EXPECT_EQ(afterSaveNow, 2);

    Frame([&] {
        Set(3);
        // The pause writes the waiting 3 in the middle of the frame.
        input.SetPaused(true);
        afterPause = OnDisk();
        // No frame comes while the system holds the game: a Save writes at once.
        Set(4);
        whilePaused = OnDisk();
    });
    EXPECT_EQ(afterPause, 3);
    EXPECT_EQ(whilePaused, 4);
    // Without this the next Set would still write at once and leave nothing for the quit to write.
    input.SetPaused(false);

    const size_t before = start.data->WriteCount();
    Frame([&] {
        Set(7);
        engine.Quit();
    });
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_EQ(OnDisk(), 7);
    // One write shows that the quit and the frame's end do not both store the 7.
    EXPECT_EQ(start.data->WriteCount() - before, 1u);
    // After the quit nothing waits for a frame.
    Set(8);
    EXPECT_EQ(OnDisk(), 8);
}

TEST_F(DataFolderTest, UnreadableFilesAreMovedAsideBeforeDefaultsAreWritten) {
    // The text has 23 bytes, so good is 64 characters long. Half of that decodes to 24 bytes, the
    // IV and 8 more, too few for a cipher block.
    const std::string good = CryptoUtils::Encrypt(R"({"Counter":{"Value":6}})");
    const std::string otherKey = "0123456789abcdef0123456789ABCDEF";
    struct Case {
        const char* name;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"garbage", "\x01\x02 not a section \xff"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated at a block", good.substr(0, 44)},
        {"wrong key", CryptoUtils::Encrypt(R"({"Counter":{"Value":6}})", CryptoUtils::KeyBytes(otherKey))},
        {"invalid JSON", R"({"Counter":{"Value":6})"},
        {"wrong kind of value", R"({"Counter":{"Value":"six"}})"},
        {"not an object", "[1,2,3]"},
        {"empty", ""},
        {"an object where a list belongs", R"({"Counter":{"Value":6},"Items":{"$type":"System.Diagnostics.Process, System"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Datas());
        log->Clear();
        Write(File("SampleSection"), c.content);
        // A healthy neighbour: its session goes from 41 to 42 while the other file is refused.
        Write(File("AppData"), R"({"Session":{"Value":41}})");
        DataStart start;
        auto sample = start.Add<SampleSection>();
        // Brackets the start in real time, so the stamp can be checked by range.
        const std::string before = Platform::Files::AsideStamp(Platform::SystemClock().UtcNow());
        start.Run(Settings());
        const std::string after = Platform::Files::AsideStamp(Platform::SystemClock().UtcNow());

        EXPECT_TRUE(sample->IsReady());
        // The last row's Counter of 6 is well formed, yet 0 is expected: nothing of a refused file
        // is kept.
        EXPECT_EQ(sample->Counter.Value(), 0);
        EXPECT_EQ(sample->Items, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(start.app->Session.Value(), 42);
        const fs::path aside = Aside("SampleSection");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(Read(aside), c.content);
        // Stamped with the real time, not the run's clock.
        const std::string stamp = aside.filename().string().substr(std::string("SampleSection.json.bad-").size(), 16);
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        EXPECT_EQ(Counter(Open(File("SampleSection"))), 0);
        EXPECT_TRUE(log->Contains(Platform::LogLevel::Error, ""));
        EXPECT_TRUE(log->Contains(Platform::LogLevel::Warning, aside.filename().string()));
    }
}

TEST_F(DataFolderTest, AFailingSectionFallsBackToDefaultsAndLeavesTheOthersWorking) {
    struct Case {
        const char* name;
        const char* version;
        void (*stage)(MigratingSection&);
        std::string logged;
    };
    // 1.3.0 equals the build, so those rows run no migration and fail in ModuleLoaded alone; 1.0
    // makes the steps due. With failLoadedTimes at 1 the call made for the defaults can succeed,
    // and with 100 it fails again, yet the section still has to become ready.
    const std::vector<Case> cases = {
        {"ModuleLoaded throws", "1.3.0", [](MigratingSection& s) { s.failLoadedTimes = 1; }, "MigratingSection could not settle"},
        {"ModuleLoaded always throws", "1.3.0", [](MigratingSection& s) { s.failLoadedTimes = 100; }, "MigratingSection could not settle"},
        {"a migration throws", "1.0", [](MigratingSection& s) { s.failMigration = true; }, "the 2.0 step broke"},
        {"a bad step version", "1.0", [](MigratingSection& s) { s.badStepVersion = true; }, "1.x"},
        {"a bad stored version", "one point two", [](MigratingSection&) {}, "one point two"},
        {"a stored version of one part", "1", [](MigratingSection&) {}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Datas());
        log->Clear();
        const std::string original = std::string(R"({"Version":")") + c.version + R"(","Value":7,"Marks":{"read":1}})";
        Write(File("MigratingSection"), original);
        Write(File("SampleSection"), R"({"Counter":{"Value":4}})");
        DataStart start;
        auto broken = start.Add<MigratingSection>();
        auto sample = start.Add<SampleSection>();
        // Staged after Add and before Run, as the failures happen during loading.
        c.stage(*broken);
        start.Run(Settings("1.3.0"));

        EXPECT_TRUE(log->Contains(Platform::LogLevel::Error, c.logged));
        const fs::path aside = Aside("MigratingSection");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(Read(aside), original);
        EXPECT_TRUE(broken->IsReady());
        // In the row where 2.0 breaks, 1.1 had already made 7 into 17; the section must return to
        // 0 and not stop halfway.
        EXPECT_EQ(broken->Value, 0);
        EXPECT_TRUE(broken->Marks.empty()); // nothing of the file is left in the defaults
        EXPECT_EQ(broken->Version(), "1.3.0");
        EXPECT_EQ(Open(File("MigratingSection"))["Value"], 0);
        // The others are untouched.
        EXPECT_TRUE(sample->IsReady());
        EXPECT_EQ(sample->Counter.Value(), 4);
        EXPECT_EQ(Counter(Open(File("SampleSection"))), 4);
        EXPECT_EQ(start.app->Session.Value(), 0);
        EXPECT_EQ(start.user->State(), ServantState::Ready);
        // Saves go on working for the section that failed.
        broken->Value = 3;
        broken->Save();
        EXPECT_EQ(Open(File("MigratingSection"))["Value"], 3);
    }
}

TEST_F(DataFolderTest, WriteFailuresAreLoggedAndALaterSaveTriesAgain) {
    // A plain file at the folder's path makes the writes below it fail.
    Write(Datas(), "a file where the folder should be");
    DataStart start;
    auto sample = start.Add<SampleSection>();
    start.Run(Settings());
    EXPECT_TRUE(sample->IsReady());
    EXPECT_EQ(start.data->State(), ServantState::Ready);
    EXPECT_TRUE(log->Contains(Platform::LogLevel::Error, ""));

    fs::remove(Datas());
    sample->Counter.SetValue(2);
    sample->Save();
    EXPECT_EQ(Counter(Open(File("SampleSection"))), 2);
    // The failed write of AppData is not queued for another try; it takes a Save of its own.
    EXPECT_FALSE(fs::exists(File("AppData")));
    start.app->Save();
    EXPECT_EQ(Open(File("AppData"))["Session"]["Value"], 0);
}

TEST_F(DataFolderTest, TemporaryMutesDoNotSurviveARestart) {
    // 2 becomes Enabled at the start, while 1 is a lasting choice and stays Muted.
    Write(File("AppData"), R"({"Music":{"Value":2},"Sounds":{"Value":2},"Haptic":{"Value":1}})");
    DataStart start;
    start.Run(Settings());
    EXPECT_EQ(start.app->Music.Value(), AudioState::Enabled);
    EXPECT_EQ(start.app->Sounds.Value(), AudioState::Enabled);
    EXPECT_EQ(start.app->Haptic.Value(), HapticState::Muted);

    Write(File("AppData"), R"({"Music":{"Value":1}})");
    DataStart muted;
    muted.Run(Settings());
    EXPECT_EQ(muted.app->Music.Value(), AudioState::Muted);
}

TEST_F(DataFolderTest, InterruptedWritesLeaveNothingBehind) {
    // A leftover is cleared away when its name begins with the file of a known section; the one
    // for Other stays.
    Write(Datas() / "SampleSection.json.tmp-Ab12Cd", "half a wri");
    Write(Datas() / "Other.json.tmp-Ab12Cd", "not ours");
    DataStart start;
    start.Add<SampleSection>();
    start.Run(Settings());
    EXPECT_EQ(Names(Datas()), (std::vector<std::string>{"AppData.json", "Other.json.tmp-Ab12Cd", "SampleSection.json"}));
}

TEST_F(DataFolderTest, EditorBuildsWritePlainJsonAndKeepEncipheredFiles) {
    const std::string enciphered = CryptoUtils::Encrypt(R"({"Counter":{"Value":8}})");
    Write(File("SampleSection"), enciphered);
    DataStart start;
    auto sample = start.Add<SampleSection>();
    // With false the service reads and writes plain JSON, so an enciphered file counts as
    // unreadable and goes aside, and Counter stays 0 instead of 8.
    auto settings = Settings("1.0.0", false);
    settings->json.write.indented = true;
    start.Run(settings);
    EXPECT_EQ(sample->Counter.Value(), 0);
    EXPECT_EQ(Read(Aside("SampleSection")), enciphered);
    const std::string text = Read(File("SampleSection"));
    EXPECT_EQ(text.substr(0, 4), "{\n  ");
    EXPECT_EQ(Platform::Json::Parse(text)["Counter"]["Value"], 0);
}

TEST_F(DataFolderTest, TheSaveKeyIsASettingAndASecret) {
    const std::string key = "0123456789abcdef0123456789ABCDEF";
    Write(root / "settings.json", R"({"save_key":")" + key + R"("})");
    Platform::Settings settings;
    DataSettings::DefineSettings(settings);
    // Until a file gives a key, the defined setting holds the shipped one.
    EXPECT_EQ(settings.GetString(DataSettings::SaveKeySetting), CryptoUtils::DefaultKeyText);
    ASSERT_TRUE(settings.LoadFile(root / "settings.json"));
    auto made = DataSettings::FromRun(Platform::DataFolder(root), settings, Platform::LogService::Current());
    EXPECT_EQ(made->dataDirectory, Datas());
    {
        DataStart start;
        start.Run(made);
    }
    EXPECT_EQ(Open(File("AppData"), key)["Session"]["Value"], 0);
    EXPECT_THROW(Open(File("AppData")), std::exception);
    // FromRun has taken the key by now, so the log puts *** in its place.
    Platform::Log::Warning("the key is " + key);
    EXPECT_TRUE(log->Contains("the key is ***"));
    EXPECT_FALSE(log->Contains(key));

    // A later start with the default key can't read the file: it is kept, not lost.
    DataStart other;
    other.Run(Settings());
    EXPECT_EQ(other.app->Session.Value(), 0);
    EXPECT_EQ(Open(Aside("AppData"), key)["Session"]["Value"], 0);
}

TEST_F(DataFolderTest, AKeySettingThatIsNot32AsciiCharactersFallsBackToTheShippedKey) {
    // 16 and 33 characters miss the length; the third has 32 bytes, but two of them form one
    // letter outside ASCII.
    for (const std::string bad : {"0123456789abcdef", "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcd\xC3\xA9"}) {
        log->Clear();
        Platform::Settings settings;
        DataSettings::DefineSettings(settings);
        settings.Set(DataSettings::SaveKeySetting, bad, "test");
        auto made = DataSettings::FromRun(Platform::DataFolder(root), settings, Platform::LogService::Current());
        EXPECT_EQ(made->saveKey, CryptoUtils::DefaultKeyText);
        EXPECT_TRUE(log->Contains(Platform::LogLevel::Error, "save_key"));
        // The error names the setting, but the refused value itself must not reach the log.
        for (const auto& line : log->Texts()) {
            EXPECT_EQ(line.find(bad), std::string::npos) << line;
        }
    }
}

TEST_F(DataFolderTest, AppliedTransactionsAreWrittenWithTheGrantAndReadBack) {
    // A file of an earlier build has no such member: nothing is pending.
    Write(File("AppData"), R"({"PurchaseCount":{"Value":1},"BoughtProducts":["pack_1"]})");
    DataStart older;
    older.Run(Settings());
    EXPECT_TRUE(older.app->AppliedTransactions.empty());

    older.app->BoughtProducts.push_back("coffe_pack");
    // Product and transaction go into the same Save, so one file write holds both; split in two, a
    // stop between them could leave a grant without its record.
    older.app->AppliedTransactions = {"T000007"};
    older.app->Save();
    const auto json = Open(File("AppData"));
    EXPECT_EQ(json["AppliedTransactions"], Platform::Json::Value::parse(R"(["T000007"])"));
    EXPECT_EQ(json["BoughtProducts"], Platform::Json::Value::parse(R"(["pack_1","coffe_pack"])"));

    DataStart next;
    next.Run(Settings());
    EXPECT_EQ(next.app->AppliedTransactions, (std::vector<std::string>{"T000007"}));
}

TEST_F(FramedDataTest, ASectionAddedLaterLoadsItsFileAndItsEndWritesWhatWaits) {
    // The file must exist before AddSection, which loads at once.
    Write(File("LaterSection"), R"({"Counter":{"Value":7}})");
    auto later = std::make_shared<LaterSection>();
    start.data->AddSection(later);
    ASSERT_TRUE(later->IsReady());
    EXPECT_EQ(later->Counter.Value(), 7);
    start.data->AddSection(later);
    EXPECT_EQ(later->Loaded, 1) << "a section kept already is left as it is";

    // Removed while its save waits for the frame's end: written at once.
    int beforeRemoval = -1;
    Frame([&] {
        later->Counter.SetValue(8);
        later->Save();
        beforeRemoval = Counter(Open(File("LaterSection")));
        // The section leaves within the frame, before its end could write the waiting 8, so the
        // removal has to do it.
        start.data->RemoveSection(*later);
    });
    EXPECT_EQ(beforeRemoval, 7);
    EXPECT_EQ(Counter(Open(File("LaterSection"))), 8);

    // Gone from the service: its later saves write nothing.
    const size_t writes = start.data->WriteCount();
    Frame([&] {
        later->Counter.SetValue(9);
        later->Save();
    });
    // Even SaveNow has no effect once the section has no service to write for it.
    later->SaveNow();
    EXPECT_EQ(start.data->WriteCount(), writes);
    EXPECT_EQ(Counter(Open(File("LaterSection"))), 8);
}
