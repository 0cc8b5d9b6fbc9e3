// The timed rewards' two largest records as the systems write and read them (goal: under 50 us
// each in a Release build): the streak's with a full history of 100 entries, the random reward's
// with 30. Writing is the JSON text put into the preference store (no flush); reading parses it
// back as a start does.

#include "economy/timed/RandomDailyReward/RandomRewardSaveData.h"
#include "economy/timed/RewardFactory.h"
#include "economy/timed/RewardSaveData.h"
#include "economy/timed/TimedRecords.h"
#include "platform/base/LogService.h"
#include "platform/io/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Veltrane::App::TimeBased;

// One fixed moment serves both the records and the store's clock, so the data is the same on every
// run.
Platform::DateTime At() { return Platform::DateTime(2025, 3, 1, 9, 30, 0, Platform::DateTimeKind::Utc); }

RewardSaveData StreakRecord() {
    RewardSaveData record;
    const std::vector<DailyReward> week = RewardFactory::CreateWeeklyRewards();
    for (int i = 0; i < 100; ++i) {
        // The week's seven rewards repeat through the history: entry 9 takes week[2] as day 3,
        // dated nine days after the start. The list must therefore hold at least seven rewards.
        record.AddToRewardHistory(week[static_cast<std::size_t>(i % 7)], i % 7 + 1, At() + Platform::TimeSpan::FromDays(i));
    }
    // These fields are set by hand and not derived from the history above.
    record.lastClaimDate = TimedRecords::Stamp(At());
    record.currentStreak = 3;
    record.maxStreak = 7;
    record.claimedDays = {1, 2, 3};
    return record;
}

RandomDailyReward::RandomRewardSaveData RandomRecord() {
    RandomDailyReward::RandomRewardSaveData record;
    for (int i = 0; i < 30; ++i) {
        // The day runs from 10 to 28 and the amount from 100 to 129, so every entry has the same
        // length; entry 20 gets day 11 and amount 120. The Cyrillic word takes more bytes than it
        // has letters.
        record.claimedRewardHistory.push_back("2025-03-" + std::to_string(10 + i % 19) + "|Монеты|" + std::to_string(100 + i) + "|Coins");
    }
    record.lastClaimDate = TimedRecords::Stamp(At());
    // JSON kept inside a string field, so its quotes have to be escaped when the record itself is
    // written, and undone when it is read.
    record.lastGeneratedRewardJson = Platform::Json::ToText(RewardFactory::CreateGemReward(25, 1));
    record.totalRandomRewardsClaimed = 30;
    record.randomSeed = "123456789";
    return record;
}

// The log scope is declared before the preference store, so it is open for the store's whole life.
struct Store {
    Platform::LogService log;
    Platform::LogService::Scope logScope{log};
    Platform::PreferenceStore prefs{std::filesystem::temp_directory_path() / "mossgate-bench-timed-prefs.json", [] { return At(); }};
};

template <class T>
void Write(benchmark::State& state, const T& record, const char* key) {
    Store store;
    for (auto _ : state) {
        // Each pass writes the same key again, so the store doesn't grow with the iterations. The
        // last argument, false, leaves out the flush.
        TimedRecords::Save(store.prefs, key, record, false);
        benchmark::ClobberMemory();
    }
}

template <class T>
void Read(benchmark::State& state, const T& record, const char* key) {
    Store store;
    // Saved once before the loop, into this benchmark's own store, so that Load has a record to
    // parse.
    TimedRecords::Save(store.prefs, key, record, false);
    // The length of the stored text; 0 here would mean that nothing was found under the key.
    state.counters["bytes"] = static_cast<double>(store.prefs.GetOr(key, "").size());
    for (auto _ : state) {
        T read = TimedRecords::Load<T>(store.prefs, key, "Bench");
        benchmark::DoNotOptimize(read);
    }
}

// The record is built once, as an argument, before the timed loop begins.
void BM_WriteDailyRewardDataV2(benchmark::State& state) { Write(state, StreakRecord(), "DailyRewardDataV2"); }
void BM_ReadDailyRewardDataV2(benchmark::State& state) { Read(state, StreakRecord(), "DailyRewardDataV2"); }
void BM_WriteRandomDailyRewardData(benchmark::State& state) { Write(state, RandomRecord(), "RandomDailyRewardData"); }
void BM_ReadRandomDailyRewardData(benchmark::State& state) { Read(state, RandomRecord(), "RandomDailyRewardData"); }

} // namespace

// Registered outside the unnamed namespace, whose functions are still visible by name in the same
// source file.
BENCHMARK(BM_WriteDailyRewardDataV2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadDailyRewardDataV2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRandomDailyRewardData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadRandomDailyRewardData)->Unit(benchmark::kMicrosecond);
