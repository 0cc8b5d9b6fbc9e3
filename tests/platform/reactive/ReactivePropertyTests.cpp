/*
 * Pins down when a ReactiveProperty calls its subscribers: with the current value inside
 * Subscribe, then on a set that changes the value, or on an equal one when forced. Handlers write
 * into local variables captured by reference, and the tests compare that record with the expected
 * sequence. Later tests cover the read-only view, a handler that sets the property again, disposal
 * and observer counts.
 */
#include "ReactiveTestSupport.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

using ReactivePropertyTest = ReactiveTest;

// Subscribes before the first set, so the result opens with the initial value and the sets that
// got through follow it.
template <class T>
std::vector<T> Publishes(const T& initial, const std::vector<T>& sets) {
    ReactiveProperty<T> property(initial);
    std::vector<T> seen;
    Disposable subscription = property.Subscribe([&](const T& v) { seen.push_back(v); });
    for (const T& value : sets) {
        property.Value(value);
    }
    return seen;
}

TEST_F(ReactivePropertyTest, EqualValuesPublishNothing) {
    EXPECT_EQ(Publishes<int>(1, {1, 2, 2, 3, 3, 1}), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(Publishes<std::string>("a", {"a", "b", "b"}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Publishes<bool>(false, {false, true, true}), (std::vector<bool>{false, true}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With plain == a NaN differs from itself, so the second NaN would be published and the size
    // would be 4. The three entries are 0.5, the first NaN and the final 0.5.
    std::vector<double> doubles = Publishes<double>(0.5, {nan, nan, 0.5});
    ASSERT_EQ(doubles.size(), 3u) << "NaN equals NaN for change detection";
    EXPECT_TRUE(std::isnan(doubles[1]));

    enum class Mode { Idle, Run };
    EXPECT_EQ(Publishes<Mode>(Mode::Idle, {Mode::Idle, Mode::Run}), (std::vector<Mode>{Mode::Idle, Mode::Run}));

    struct Record {
        int id;
        bool operator==(const Record&) const = default;
    };
    EXPECT_EQ(Publishes<Record>({1}, {{1}, {2}}).size(), 2u);
}

TEST_F(ReactivePropertyTest, TypesWithoutEqualityPublishEverySet) {
    ReactiveProperty<TaskCompletionSource<int>> holder;
    int publishes = 0;
    Disposable subscription = holder.Subscribe([&] { ++publishes; });
    TaskCompletionSource<int> same = holder.Value();
    holder.Value(same); // same source: equal, nothing published
    holder.Value(TaskCompletionSource<int>());
    // One call comes from Subscribe with the initial source, the other from setting a different
    // source.
    EXPECT_EQ(publishes, 2);
}

TEST_F(ReactivePropertyTest, SubscribeDeliversTheCurrentValueFirst) {
    ReactiveProperty<int> level(4);
    std::vector<int> seen;
    Disposable subscription = level.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{4}) << "inside Subscribe";
    level = 5;
    level.SetValueAndForceNotify(5);
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 5}));
    EXPECT_EQ(level.Value(), 5);
}

int ReadThroughView(const IReadOnlyReactiveProperty<int>& view, std::vector<int>& seen, CompositeDisposable& bag) {
    // Skip(1) swallows the value delivered inside Subscribe, so seen gets 12 but not 10. The bag
    // belongs to the caller and keeps the subscription going after this function returns.
    view.Skip(1).Subscribe([&](int v) { seen.push_back(v); }).AddTo(bag);
    return view.Value();
}

TEST_F(ReactivePropertyTest, TheReadOnlyViewSeesValueAndChanges) {
    ReactiveProperty<int> coins(10);
    std::vector<int> seen;
    CompositeDisposable bag;
    EXPECT_EQ(ReadThroughView(coins.AsReadOnly(), seen, bag), 10);
    coins.Value(12);
    EXPECT_EQ(seen, std::vector<int>{12});
}

TEST_F(ReactivePropertyTest, EachSubscriberOfAChangeGetsTheValueThatWasSet) {
    ReactiveProperty<int> hp(10);
    std::vector<std::string> seen;
    Disposable clamp = hp.Subscribe([&](int v) {
        seen.push_back("clamp " + std::to_string(v));
        if (v < 0) {
            hp.Value(0);
        }
    });
    Disposable view = hp.Subscribe([&](int v) { seen.push_back("view " + std::to_string(v)); });
    seen.clear();
    hp.Value(-5);
    // Setting 0 inside clamp runs a whole nested publish before the outer one goes on to view.
    // View thus hears 0 first and the older -5 last, although the stored value is 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"clamp -5", "clamp 0", "view 0", "view -5"}));
    EXPECT_EQ(hp.Value(), 0);
}

TEST_F(ReactivePropertyTest, DisposeCompletesSubscribersAndKeepsTheValue) {
    ReactiveProperty<int> value(1);
    int completions = 0;
    int values = 0;
    Disposable subscription = value.Subscribe([&](int) { ++values; }, [&] { ++completions; });
    value.Dispose();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value.ObserverCount(), 0u);
    value.Value(2);
    EXPECT_EQ(value.Value(), 2);
    // The one value came from Subscribe; the 2 set after Dispose is stored but reaches nobody.
    EXPECT_EQ(values, 1);
    Disposable late = value.Subscribe([&](int) { ++values; });
    EXPECT_TRUE(late.IsEmpty());
}

TEST_F(ReactivePropertyTest, LiveSubscriptionCountsStayFlatAcrossShows) {
    ReactiveProperty<int> energy(0);
    CompositeDisposable perShow;
    for (int show = 0; show < 5; ++show) {
        perShow.Clear();
        energy.Subscribe([](int) {}).AddTo(perShow);
        energy.Subscribe([](int) {}).AddTo(perShow);
    }
    // Clear ends the two subscriptions of the show before and leaves the bag usable, so five
    // rounds end with 2 observers rather than 10.
    EXPECT_EQ(energy.ObserverCount(), 2u);
}

} // namespace
} // namespace Platform::Testing
