#include "GameStartHarness.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace GameDataTest;
using DataTest::DataFolderTest;
using Veltrane::Core::CryptoUtils;
namespace fs = std::filesystem;

namespace {

// Each section's counter as the file holds it, with a check that the file is one whole save.
int CounterOf(const std::string& file, const Platform::Json::Value& json) {
    if (file == "AppData.json") {
        const int count = json["PurchaseCount"]["Value"].get<int>();
        const auto& products = json["BoughtProducts"];
        // Written together in one save: a file mixing two saves would not match.
        if (count == 0) {
            EXPECT_TRUE(products.empty()) << file;
        } else {
            EXPECT_EQ(products.size(), static_cast<size_t>(1 + count % 40)) << file;
            EXPECT_EQ(products.back(), "p" + std::to_string(count)) << file;
        }
        return count;
    }
    if (file == "GameData.json") return json["MainLevelsCompleted"].get<int>();
    if (file == "LevelProgressData.json") {
        if (json["CurrentStage"].is_null()) return 0;
        EXPECT_EQ(json["RewardSeed"], json["CurrentStage"]) << file;
        return json["CurrentStage"].get<int>();
    }
    if (file == "PlayerData.json") return json["DefaultTalentsProgress"]["Value"].get<int>();
    if (file == "CurrenciesData.json") return json["ShopDailyRewardData"]["SELECTED_REWARD_INDEX"].get<int>();
    return 0; // TutorialData: nothing but its version
}

// The child: one start, then saves without end, each section raising its counter by one. Writes
// a byte to `progress` when the start is done and after each round of saves.
[[noreturn]] void SaveForever(std::shared_ptr<Veltrane::Core::DataSettings> settings, int progress) {
    try {
        GameStart start;
        start.Run(std::move(settings));
        if (!start.Loaded()) {
            ::_exit(3);
        }
        const char tick = 1;
        if (::write(progress, &tick, 1) != 1) {
            ::_exit(5);
        }
        for (;;) {
            const int next = start.app->PurchaseCount.Value() + 1;
            start.app->PurchaseCount.SetValue(next);
            start.app->BoughtProducts.clear();
            for (int i = 0; i < next % 40; ++i) {
                start.app->BoughtProducts.push_back("filler-" + std::to_string(i));
            }
            start.app->BoughtProducts.push_back("p" + std::to_string(next));
            start.app->Save();
            start.game->IncreaseLevelNumber();
            start.progress->CurrentStage = start.progress->CurrentStage.value_or(0) + 1;
            start.progress->RewardSeed = start.progress->CurrentStage;
            start.progress->Save();
            start.player->DefaultTalentsProgress.SetValue(start.player->DefaultTalentsProgress.Value() + 1);
            start.player->Save();
            start.currencies->ShopDailyRewardData.SELECTED_REWARD_INDEX += 1;
            start.currencies->Save();
            start.tutorial->Save();
            if (::write(progress, &tick, 1) != 1) {
                ::_exit(5);
            }
        }
    } catch (...) {
        ::_exit(4);
    }
}

// Waits for the child's next progress byte.
bool NextTick(int fd) {
    pollfd wait{fd, POLLIN, 0};
    char tick = 0;
    return ::poll(&wait, 1, 10000) == 1 && ::read(fd, &tick, 1) == 1;
}

// A child left running by a failed assertion is killed with the test.
struct ChildGuard {
    pid_t pid = 0;
    ~ChildGuard() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

int64_t Microseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration_cast<std::chrono::microseconds>(d).count(); }

} // namespace

TEST_F(DataFolderTest, SavesKilledAtRandomMomentsLeaveEveryFileWhole) {
    // Kill moments are drawn within the measured length of a start or a round of saves, so they
    // land inside them on a fast machine and a slow (sanitizer) build alike.
    std::mt19937 random(20250301);
    std::map<std::string, int> seen;
    int64_t startMicroseconds = 5000;
    constexpr int Rounds = 32;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const auto forked = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            SaveForever(Settings(), progress[1]);
        }
        ::close(progress[1]);
        ChildGuard guard{child};
        int64_t window = startMicroseconds;
        // Every fourth round is killed somewhere in its start (its load and first writes); the
        // others somewhere in a round of saves after zero to two whole ones.
        if (round % 4 != 0) {
            ASSERT_TRUE(NextTick(progress[0])) << "the child did not start";
            startMicroseconds = std::max<int64_t>(1, Microseconds(std::chrono::steady_clock::now() - forked));
            for (int skip = std::uniform_int_distribution<int>(0, 2)(random); skip > 0; --skip) {
                ASSERT_TRUE(NextTick(progress[0]));
            }
            const auto before = std::chrono::steady_clock::now();
            ASSERT_TRUE(NextTick(progress[0]));
            window = std::max<int64_t>(1, Microseconds(std::chrono::steady_clock::now() - before));
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int64_t>(0, window)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        guard.pid = 0;
        ::close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);

        for (const auto& name : SectionFiles()) {
            const fs::path file = Datas() / name;
            if (!fs::exists(file)) {
                // Only before the first start got as far as writing it.
                EXPECT_EQ(seen.count(name), 0u) << name;
                continue;
            }
            const std::string text = Read(file);
            ASSERT_TRUE(CryptoUtils::LooksLikeBase64(text)) << name;
            std::string json;
            ASSERT_NO_THROW(json = CryptoUtils::Decrypt(text)) << name;
            Platform::Json::Value parsed;
            ASSERT_NO_THROW(parsed = Platform::Json::Parse(json)) << name;
            const int counter = CounterOf(name, parsed);
            // The old value or a newer one: a save once on disk is never lost.
            EXPECT_GE(counter, seen[name]) << name;
            seen[name] = counter;
        }
        for (const auto& name : Names(Datas())) {
            EXPECT_EQ(name.find(".bad-"), std::string::npos) << name;
        }
    }
    // The stream got somewhere, and the next start reads the last values and tidies up.
    EXPECT_GT(seen["GameData.json"], 0);
    GameStart start;
    start.Run(Settings());
    EXPECT_EQ(start.game->MainLevelsCompleted, seen["GameData.json"]);
    EXPECT_EQ(start.app->PurchaseCount.Value(), seen["AppData.json"]);
    EXPECT_EQ(start.player->DefaultTalentsProgress.Value(), seen["PlayerData.json"]);
    EXPECT_EQ(Names(Datas()), SectionFiles());
}
