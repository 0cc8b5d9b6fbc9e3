/*
 * Times saving and loading a progress record, as a whole and in parts. MakeRecord builds the same
 * data for each benchmark before timing starts, so the results can be set against each other. The
 * round trip passes one record through text, encryption and decryption into a second, live record;
 * the others time only the writing, only the reading, or only the cipher with its Base64 step.
 */
#include "platform/crypto/AesCipher.h"
#include "platform/json/Json.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// A saved-section write and read as the data service does it on the main thread:
// JSON text -> AES-256-CBC -> Base64, and back into the live object.
namespace {

using namespace Platform;

struct LevelProgress {
    std::string Pack;
    int Level = 0;
    int Stars = 0;
    float BestTime = 0;
    Decimal Reward;
    DateTime FinishedAt;
    std::vector<int> Waves;
    // The macro names the struct and then its fields, so a field added above belongs in this list
    // too.
    MG_JSON_MEMBERS(LevelProgress, Pack, Level, Stars, BestTime, Reward, FinishedAt, Waves)
};

struct ProgressRecord {
    std::string Version = "1.3.0";
    std::vector<LevelProgress> Levels;
    std::map<std::string, int> Counters;
    MG_JSON_MEMBERS(ProgressRecord, Version, Levels, Counters)
};

// Builds a record with no random input, so each call returns equal data and the JSON size stays
// the same between runs. Counts and value shapes here set the size that all the benchmarks work
// on.
ProgressRecord MakeRecord() {
    ProgressRecord record;
    for (int i = 0; i < 155; ++i) {
        LevelProgress level;
        level.Pack = i % 2 ? "main" : "loop";
        level.Level = i;
        level.Stars = i % 4;
        level.BestTime = 12.5f + static_cast<float>(i) * 0.37f;
        level.Reward = Decimal::FromParts(1050 + i, 2);
        // The quarter seconds give most times a fractional part: level 1 finishes 97.25 s after
        // the start, at 09:31:37.25.
        level.FinishedAt = DateTime(2025, 3, 1, 9, 30, 0, DateTimeKind::Utc).AddSeconds(i * 97.25);
        level.Waves = {i, i + 1, i + 2};
        record.Levels.push_back(level);
    }
    for (int i = 0; i < 40; ++i) {
        record.Counters["counter_" + std::to_string(i)] = i * 13;
    }
    return record;
}

// 32 characters, which make the 32 bytes that AES-256 takes as its key.
const std::string Key = "0123456789abcdef0123456789abcdef";

void BM_JsonAesBase64RoundTrip(benchmark::State& state) {
    const ProgressRecord record = MakeRecord();
    // Already full before the first pass, so Populate writes over 155 existing levels and not into
    // an empty object.
    ProgressRecord live = MakeRecord();
    const auto key = AesCipher::Bytes(Key);
    size_t jsonSize = 0;
    for (auto _ : state) {
        const std::string json = Json::ToText(record);
        const std::string file = AesCipher::Encrypt(json, key);
        const std::string back = AesCipher::DecryptIfPossible(file, key);
        Json::Populate(live, back);
        // The record is const, so the size from the last pass holds for all of them.
        jsonSize = json.size();
        benchmark::DoNotOptimize(live.Levels.data());
    }
    state.counters["json_bytes"] = static_cast<double>(jsonSize);
}
BENCHMARK(BM_JsonAesBase64RoundTrip)->Unit(benchmark::kMicrosecond);

void BM_JsonWriteOnly(benchmark::State& state) {
    const ProgressRecord record = MakeRecord();
    for (auto _ : state) {
        std::string json = Json::ToText(record);
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_JsonWriteOnly)->Unit(benchmark::kMicrosecond);

void BM_JsonReadOnly(benchmark::State& state) {
    const std::string json = Json::ToText(MakeRecord());
    for (auto _ : state) {
        // Makes a new object on each pass, so its allocations are part of the time, unlike in the
        // round trip.
        ProgressRecord record = Json::FromText<ProgressRecord>(json);
        benchmark::DoNotOptimize(record.Levels.data());
    }
}
BENCHMARK(BM_JsonReadOnly)->Unit(benchmark::kMicrosecond);

void BM_AesBase64Only(benchmark::State& state) {
    // The text is made once, outside the loop, which leaves JSON work out of the time.
    const std::string json = Json::ToText(MakeRecord());
    const auto key = AesCipher::Bytes(Key);
    for (auto _ : state) {
        std::string back = AesCipher::Decrypt(AesCipher::Encrypt(json, key), key);
        benchmark::DoNotOptimize(back.data());
    }
}
BENCHMARK(BM_AesBase64Only)->Unit(benchmark::kMicrosecond);

} // namespace
