/*
 * Measures what one published value costs to deliver: through a bare subject, through a property
 * that also stores it, and through ten filter-and-map chains. Each benchmark subscribes everything
 * before the timed loop, so only the publishing is timed. The callbacks add into a local sum that
 * goes to DoNotOptimize after the loop, which keeps their work from being dropped.
 */
#include "platform/reactive/Reactive.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Platform;

void BM_SubjectPublish(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    Subject<int> subject;
    long sum = 0;
    CompositeDisposable bag;
    // The bag is declared after the subject and the sum, so the subscriptions go before what they
    // refer to.
    for (int i = 0; i < subscribers; ++i) {
        subject.Subscribe([&sum](int v) { sum += v; }).AddTo(bag);
    }
    int value = 0;
    for (auto _ : state) {
        subject.OnNext(++value);
    }
    benchmark::DoNotOptimize(sum);
    // An item is one publish, not one delivery: with 1000 subscribers it covers 1000 callbacks.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SubjectPublish)->Arg(1)->Arg(10)->Arg(1000);

void BM_ReactivePropertySet(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    ReactiveProperty<int> property(0);
    long sum = 0;
    CompositeDisposable bag;
    for (int i = 0; i < subscribers; ++i) {
        property.Subscribe([&sum](int v) { sum += v; }).AddTo(bag);
    }
    int value = 0;
    for (auto _ : state) {
        property.Value(++value);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReactivePropertySet)->Arg(1)->Arg(10)->Arg(1000);

void BM_OperatorChainPublish(benchmark::State& state) {
    Subject<int> subject;
    long sum = 0;
    CompositeDisposable bag;
    for (int i = 0; i < 10; ++i) {
        // Odd values stop at the filter: 3 adds nothing, while 4 becomes 8 in each of ten chains
        // and adds 80.
        subject.Where([](int v) { return (v & 1) == 0; })
            .Select([](int v) { return v * 2; })
            .Subscribe([&sum](int v) { sum += v; })
            .AddTo(bag);
    }
    int value = 0;
    for (auto _ : state) {
        subject.OnNext(++value);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OperatorChainPublish);

} // namespace
