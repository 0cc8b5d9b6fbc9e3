// Saved files at the edges: blanks around a file's text, a damaged file that can't be moved
// aside, the number of moved-aside copies, and a save asked for before the section has loaded.
#include "DataTestSupport.h"

#include "platform/io/FileSystemCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Veltrane::Core;
using DataTest::DataFolderTest;
using DataTest::DataStart;
namespace fs = std::filesystem;

namespace {

class CountingSection final : public DataModule {
public:
    MG_DATA_MODULE(CountingSection, "Tests");

    std::map<std::string, int> Scores{{"A", 1}};
    Platform::ReactiveProperty<int> Counter{0};
    MG_JSON_MEMBERS_WITH_BASE(CountingSection, DataModule, Scores, Counter)

    // Not saved: makes ModuleLoaded fail once the file was read.
    bool failLoaded = false;
    void ModuleLoaded() override {
        if (failLoaded) {
            failLoaded = false;
            throw std::runtime_error("CountingSection could not settle");
        }
    }
};

int Counter(const Platform::Json::Value& json) { return json["Counter"]["Value"].get<int>(); }

// The system's calls, except that nothing can be moved aside (a folder where renames fail).
class NoMovingAside final : public Platform::FileSystemCalls {
public:
    int RenameNoReplace(const char*, const char*) override {
        errno = EACCES;
        return -1;
    }
};

} // namespace

TEST_F(DataFolderTest, BlanksAroundAFilesTextAreIgnored) {
    const std::string section = CryptoUtils::Encrypt(R"({"Counter":{"Value":6}})");
    const std::string app = CryptoUtils::Encrypt(R"({"Session":{"Value":41}})");
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        bool plain; // plain JSON instead of the enciphered line
    };
    const std::vector<Case> cases = {
        {"a trailing newline", "", "\n", false},          {"a trailing CR LF", "", "\r\n", false},
        {"blank lines and tabs", "", "\n\n\t \n", false}, {"blanks in front", "  \n", "", false},
        {"plain JSON and a newline", "", "\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Datas());
        log->Clear();
        Write(File("CountingSection"), c.before + (c.plain ? std::string(R"({"Counter":{"Value":6}})") : section) + c.after);
        Write(File("AppData"), c.before + app + c.after);
        DataStart start;
        auto counting = start.Add<CountingSection>();
        start.Run(Settings());

        EXPECT_EQ(counting->Counter.Value(), 6);
        EXPECT_EQ(start.app->Session.Value(), 42);
        EXPECT_TRUE(Asides("CountingSection").empty());
        EXPECT_TRUE(Asides("AppData").empty());
        EXPECT_FALSE(log->Contains(Platform::LogLevel::Error, ""));
        EXPECT_EQ(Counter(Open(File("CountingSection"))), 6);
    }
}

TEST_F(DataFolderTest, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    struct Case {
        const char* name;
        std::string content;
        bool failLoaded;
    };
    const std::vector<Case> cases = {
        {"unreadable", "\x01 not a section \xff", false},
        {"read, but the section fails to prepare", R"({"Counter":{"Value":6},"Scores":{"B":2}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Datas());
        log->Clear();
        Write(File("CountingSection"), c.content);
        NoMovingAside calls;
        Platform::FileSystemCalls::Scope callsScope(calls);
        DataStart start;
        auto counting = start.Add<CountingSection>();
        counting->failLoaded = c.failLoaded;
        start.Run(Settings());

        // Runs on its defaults in memory, says so, and leaves the file as it was.
        EXPECT_TRUE(counting->IsReady());
        EXPECT_EQ(counting->Counter.Value(), 0);
        EXPECT_EQ(counting->Scores, (std::map<std::string, int>{{"A", 1}}));
        EXPECT_TRUE(log->Contains(Platform::LogLevel::Error, "could not be moved aside"));
        EXPECT_EQ(Read(File("CountingSection")), c.content);
        EXPECT_TRUE(Asides("CountingSection").empty());

        // Nor do later saves write over it; the other sections save as ever.
        counting->Counter.SetValue(3);
        counting->Save();
        start.data->Save(nullptr);
        EXPECT_EQ(Read(File("CountingSection")), c.content);
        start.app->Session.SetValue(7);
        start.app->Save();
        EXPECT_EQ(Open(File("AppData"))["Session"]["Value"], 7);
    }
}

TEST_F(DataFolderTest, OnlyTheNewestFewMovedAsideCopiesAreKept) {
    // Seven copies from earlier runs, one more damaged file now.
    for (int day = 1; day <= 7; ++day) {
        Write(Datas() / ("CountingSection.json.bad-2024010" + std::to_string(day) + "T120000Z-abcdef"), "old");
    }
    Write(File("CountingSection"), "damaged");
    DataStart start;
    start.Add<CountingSection>();
    start.Run(Settings());

    const auto asides = Asides("CountingSection");
    ASSERT_EQ(asides.size(), DataServant::KeptAsideCopies);
    // The newest: four of the earlier ones and today's.
    for (int day = 4; day <= 7; ++day) {
        EXPECT_TRUE(fs::exists(Datas() / ("CountingSection.json.bad-2024010" + std::to_string(day) + "T120000Z-abcdef")));
    }
    EXPECT_FALSE(fs::exists(Datas() / "CountingSection.json.bad-20240103T120000Z-abcdef"));
    EXPECT_EQ(Read(asides.back()), "damaged");
    EXPECT_TRUE(log->Contains(Platform::LogLevel::Warning, "Deleted the old copy CountingSection.json.bad-20240101T120000Z-abcdef"));
    EXPECT_TRUE(log->Contains(Platform::LogLevel::Warning, "Deleted the old copy CountingSection.json.bad-20240103T120000Z-abcdef"));
}

TEST_F(DataFolderTest, ASaveOfASectionThatHasNotLoadedKeepsThePlayersFile) {
    const std::string players = CryptoUtils::Encrypt(R"({"Counter":{"Value":7}})");
    Write(File("CountingSection"), players);
    DataStart start;
    auto counting = start.Add<CountingSection>();
    start.Make(Settings());

    // The core load only; the section is still at its constructor values.
    std::vector<Servant*> servants{start.data.get()};
    start.data->CollectDependencies(servants);
    auto dataLoad = start.data->Load();
    ASSERT_FALSE(counting->IsReady());
    start.data->Save(counting.get());
    EXPECT_EQ(Read(File("CountingSection")), players);

    std::vector<Servant*> both{start.data.get(), start.user.get()};
    start.user->CollectDependencies(both);
    auto userLoad = start.user->Load();
    ASSERT_TRUE(counting->IsReady());
    EXPECT_EQ(counting->Counter.Value(), 7);
    EXPECT_EQ(Counter(Open(File("CountingSection"))), 7);
}
