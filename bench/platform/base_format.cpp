/*
 * Times the text paths for numbers, time spans and decimals, one small conversion per iteration.
 * Most loops change their value each time, so the work is not repeated on a constant input, and
 * pass each result to DoNotOptimize so that it is not removed.
 */
#include "platform/base/Decimal.h"
#include "platform/base/Format.h"
#include "platform/base/Numbers.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

void FormatCounter(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) {
        std::string text = Format("{0}/{1}", ++value, 100);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FormatCounter);

void FormatTimer(benchmark::State& state) {
    TimeSpan span(0, 12, 34);
    for (auto _ : state) {
        // The backslash makes the colon literal text, so the starting span prints as 12:34.
        std::string text = Format("{0:mm\\:ss}", span);
        benchmark::DoNotOptimize(text);
        span += TimeSpan(1);
    }
}
BENCHMARK(FormatTimer);

void FormatFloatFixed(benchmark::State& state) {
    float value = 1.25f;
    for (auto _ : state) {
        std::string text = Format("{0:F1}", value);
        benchmark::DoNotOptimize(text);
        // Steps of 0.5 from 1.25 keep the value halfway between two tenths (1.25, 1.75, 2.25), so
        // F1 has to round each time, as long as the float can still hold quarters.
        value += 0.5f;
    }
}
BENCHMARK(FormatFloatFixed);

void FloatDefaultText(benchmark::State& state) {
    float value = 0.25f;
    char buffer[NumberBufferSize];
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteNumber(buffer, value));
        value += 0.125f;
    }
}
BENCHMARK(FloatDefaultText);

void DecimalAddAndPrint(benchmark::State& state) {
    Decimal total = Decimal::Parse("1.50");
    const Decimal step = Decimal::Parse("0.25");
    char buffer[Decimal::MaxTextLength];
    for (auto _ : state) {
        total += step;
        benchmark::DoNotOptimize(total.Write(buffer));
    }
}
BENCHMARK(DecimalAddAndPrint);

void DecimalParse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::TryParse("12345.678"));
    }
}
BENCHMARK(DecimalParse);

} // namespace
