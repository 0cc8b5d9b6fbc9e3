/*
 * Pushes values into subjects and properties and compares what the subscribers recorded with the
 * expected list. Most values pass through the operators to the handler inside OnNext itself;
 * throttled and per-frame streams instead wait for Frame, which advances the scheduler. Several
 * tests also read ObserverCount, to see that a finished or disposed subscription has let go of its
 * source.
 */
#include "ReactiveTestSupport.h"

#include <string>
#include <tuple>
#include <vector>

namespace Platform::Testing {
namespace {

using OperatorTest = ReactiveTest;

TEST_F(OperatorTest, SkipWhereSelect) {
    Subject<int> subject;
    std::vector<std::string> seen;
    // Skip sits first and counts raw source values, so it uses up 2 and 4. Of the remaining 5, 6,
    // 7 and 8 the filter passes 6 and 8.
    Disposable subscription = subject.Skip(2)
                                  .Where([](int v) { return v % 2 == 0; })
                                  .Select([](int v) { return "#" + std::to_string(v); })
                                  .Subscribe([&](const std::string& v) { seen.push_back(v); });
    for (int v : {2, 4, 5, 6, 7, 8}) {
        subject.OnNext(v);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"#6", "#8"}));
    subscription.Dispose();
    EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST_F(OperatorTest, EachSubscriptionOfAnOperatorCountsOnItsOwn) {
    Subject<int> subject;
    // This only describes the stream; the count belongs to a subscription. The second subscriber
    // arrives after 1, skips 2 as its own first value and hears only 3.
    Observable<int> skipOne = subject.Skip(1);
    std::vector<int> a;
    std::vector<int> b;
    Disposable first = skipOne.Subscribe([&](int v) { a.push_back(v); });
    subject.OnNext(1);
    Disposable second = skipOne.Subscribe([&](int v) { b.push_back(v); });
    subject.OnNext(2);
    subject.OnNext(3);
    EXPECT_EQ(a, (std::vector<int>{2, 3}));
    EXPECT_EQ(b, (std::vector<int>{3}));
}

TEST_F(OperatorTest, FirstDisposesItselfAfterOneValue) {
    Subject<int> subject;
    std::vector<int> seen;
    int completions = 0;
    Disposable subscription = subject.First().Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completions; });
    EXPECT_EQ(subject.ObserverCount(), 1u);
    subject.OnNext(7);
    EXPECT_EQ(subject.ObserverCount(), 0u) << "gone right after the value";
    subject.OnNext(8);
    EXPECT_EQ(seen, std::vector<int>{7});
    EXPECT_EQ(completions, 1);

    // On a reactive property the first value is the current one, inside Subscribe.
    ReactiveProperty<int> ready(3);
    std::vector<int> first;
    // The property hands over 3 while Subscribe is still running, so First has to finish before
    // its subscription has even been returned.
    ready.First().Subscribe([&](int v) { first.push_back(v); }).Detach();
    ready.Value(4);
    EXPECT_EQ(first, std::vector<int>{3});
    EXPECT_EQ(ready.ObserverCount(), 0u);

    // Disposed before any value: nothing arrives.
    Subject<int> never;
    int got = 0;
    Disposable early = never.First().Subscribe([&](int) { ++got; });
    early.Dispose();
    never.OnNext(1);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(never.ObserverCount(), 0u);
}

TEST_F(OperatorTest, DistinctUntilChangedPlainAndKeyed) {
    Subject<int> subject;
    std::vector<int> plain;
    std::vector<int> keyed;
    Disposable a = subject.DistinctUntilChanged().Subscribe([&](int v) { plain.push_back(v); });
    // Compares the tens digit. The keys run 0, 0, 0, 1, 1, 1, 0, 0, so only the values at a change
    // of key pass: 1, 11 and 2. The last 2 counts again because only the previous key is
    // remembered.
    Disposable b = subject.DistinctUntilChanged([](int v) { return v / 10; }).Subscribe([&](int v) { keyed.push_back(v); });
    for (int v : {1, 1, 2, 11, 11, 12, 2, 2}) {
        subject.OnNext(v);
    }
    EXPECT_EQ(plain, (std::vector<int>{1, 2, 11, 12, 2}));
    EXPECT_EQ(keyed, (std::vector<int>{1, 11, 2}));
}

TEST_F(OperatorTest, CombineLatestEmitsOnceEverySourceHasAValue) {
    Subject<int> count;
    Subject<std::string> name;
    ReactiveProperty<bool> enabled(true);
    std::vector<std::string> pairs;
    std::vector<std::string> triples;
    Disposable two = CombineLatest(count, name).Subscribe([&](const std::tuple<int, std::string>& t) {
        pairs.push_back(std::get<1>(t) + std::to_string(std::get<0>(t)));
    });
    Disposable three = CombineLatest(count, name, enabled).Subscribe([&](const std::tuple<int, std::string, bool>& t) {
        triples.push_back(std::get<1>(t) + std::to_string(std::get<0>(t)) + (std::get<2>(t) ? "+" : "-"));
    });
    count.OnNext(1);
    count.OnNext(2);
    EXPECT_TRUE(pairs.empty()) << "name has no value yet";
    name.OnNext("x");
    count.OnNext(3);
    enabled.Value(false);
    // Only the latest value of each source is kept: the count of 1 was replaced by 2 before name
    // had a value, so the first pair is x2.
    EXPECT_EQ(pairs, (std::vector<std::string>{"x2", "x3"}));
    // The property has a value from the start, so the triples wait for name just like the pairs.
    // Turning it off then emits once more with the old count and name.
    EXPECT_EQ(triples, (std::vector<std::string>{"x2+", "x3+", "x3-"}));

    two.Dispose();
    three.Dispose();
    EXPECT_EQ(count.ObserverCount(), 0u);
    EXPECT_EQ(enabled.ObserverCount(), 0u);
}

TEST_F(OperatorTest, ThrottleEmitsTheLastValueAfterAQuietSpell) {
    Subject<int> typed;
    std::vector<std::pair<int, std::int64_t>> seen;
    Disposable subscription = typed.Throttle(0.3).Subscribe([&](int v) { seen.emplace_back(v, scheduler.FrameCount()); });
    typed.OnNext(1);
    Frame(0.1);
    typed.OnNext(2); // restarts the spell
    Frame(0.1);
    Frame(0.1);
    EXPECT_TRUE(seen.empty());
    Frame(0.1); // 0.3 since the last value
    ASSERT_EQ(seen.size(), 1u);
    // The value 1 was replaced before its spell ended. The value 2 arrived after frame 1, so three
    // frames of 0.1 bring its 0.3 to an end in frame 4.
    EXPECT_EQ(seen[0], std::make_pair(2, std::int64_t{4}));
    for (int i = 0; i < 5; ++i) {
        Frame(0.1);
    }
    EXPECT_EQ(seen.size(), 1u) << "nothing new, nothing emitted";

    // A pending value is passed on when the source completes.
    typed.OnNext(3);
    typed.OnCompleted();
    ASSERT_EQ(seen.size(), 2u);
    // No frame ran in between: completion itself delivers the waiting value.
    EXPECT_EQ(seen[1].first, 3);

    // Disposing drops the pending value.
    Subject<int> other;
    int emitted = 0;
    Disposable dropped = other.Throttle(0.1).Subscribe([&](int) { ++emitted; });
    other.OnNext(1);
    dropped.Dispose();
    // Runs well past the 0.1 spell, so a timer that survived the disposal would show up.
    Frame(1.0);
    EXPECT_EQ(emitted, 0);
}

TEST_F(OperatorTest, FrameStreamsEmitOncePerFrameInTheirPhase) {
    std::vector<std::string> calls;
    Disposable update = EveryUpdate().Subscribe([&](std::int64_t frame) { calls.push_back("update " + std::to_string(frame)); });
    Disposable late = EveryLateUpdate().Subscribe([&](std::int64_t frame) { calls.push_back("late " + std::to_string(frame)); });
    Frame();
    Frame();
    update.Dispose();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"update 1", "late 1", "update 2", "late 2", "late 3"}));
    // The late subscription is still alive here, so this count covers the update phase alone.
    EXPECT_EQ(scheduler.UpdateHookCount(), 0u);
}

TEST_F(OperatorTest, AsUnitObservableDropsValues) {
    Subject<int> subject;
    int signals = 0;
    Disposable s = subject.AsUnitObservable().Subscribe([&] { ++signals; });
    subject.OnNext(5);
    EXPECT_EQ(signals, 1);
}

} // namespace
} // namespace Platform::Testing
