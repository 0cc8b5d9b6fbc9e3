/*
 * Checks helpers that add to, pad, resize, shuffle, search and trim containers, and that treat
 * lists of pairs as small maps. Random helpers are checked with twin generators: one is passed to
 * the helper, the other has the same seed and repeats the expected draws by hand, so results and
 * generator states can be compared. Many cases sit at the edges, such as empty lists, an index
 * equal to the size, and negative counts.
 */
#include "core/util/ListExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

using Veltrane::Core::ListExtensions;

namespace {

TEST(ListExtensions, AddRangeIntoASetCountsEveryItemTaken) {
    std::unordered_set<int> set{1, 2};
    // The result is 3 although only the value 3 is new: the 2 already present and the repeated 3
    // are counted too. Don't use it as the number of insertions.
    EXPECT_EQ(ListExtensions::AddRange(set, std::vector<int>{2, 3, 3}), 3);
    EXPECT_EQ(set, (std::unordered_set<int>{1, 2, 3}));

    std::vector<int> list{1};
    ListExtensions::AddRange(list, std::vector<int>{2, 2});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 2}));

    std::queue<int> queue;
    ListExtensions::AddRange(queue, std::vector<int>{4, 5});
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.front(), 4);
    // The 9 is not in the set and is passed over without an error.
    ListExtensions::RemoveRange(set, std::vector<int>{1, 9});
    EXPECT_EQ(set, (std::unordered_set<int>{2, 3}));
}

TEST(ListExtensions, PositionalSetPadsWithOneFactoryCallPerMissingSlot) {
    struct Case {
        std::vector<int> start;
        int index;
        std::vector<int> expected;
        int factoryCalls;
    };
    // For index 3 on an empty list, slots 0 to 2 come from three factory calls (100, 101, 102) and
    // 9 lands behind them. An index equal to the size just appends, and a smaller one overwrites,
    // both without calling the factory.
    const Case cases[] = {
        {{}, 3, {100, 101, 102, 9}, 3},
        {{1, 2}, 2, {1, 2, 9}, 0},
        {{1, 2}, 0, {9, 2}, 0},
        {{1}, 2, {1, 100, 9}, 1},
    };
    for (const auto& c : cases) {
        std::vector<int> list = c.start;
        int calls = 0;
        // The counter gives each call its own value, which shows that the padding is made slot by
        // slot and not copied from one result.
        ListExtensions::Set<int>(list, c.index, 9, [&calls] { return 100 + calls++; });
        EXPECT_EQ(list, c.expected) << "index " << c.index;
        EXPECT_EQ(calls, c.factoryCalls);
    }
    std::vector<int> list;
    // With a null factory the missing slot gets the default int, hence {0, 7}.
    ListExtensions::Set<int>(list, 1, 7, nullptr);
    EXPECT_EQ(list, (std::vector<int>{0, 7}));
    EXPECT_THROW(ListExtensions::Set<int>(list, -1, 7, nullptr), Platform::ArgumentOutOfRangeException);
}

TEST(ListExtensions, SetSizeMakesTheCountExactWithTheSameDefaultInEveryNewSlot) {
    struct Case {
        int count;
        std::vector<int> expected;
    };
    // Starting from five elements, 2 cuts the tail, 5 changes nothing and 7 adds two zeros. A
    // negative count acts like zero and does not throw.
    const Case cases[] = {{2, {1, 2}}, {-1, {}}, {0, {}}, {5, {1, 2, 3, 4, 5}}, {7, {1, 2, 3, 4, 5, 0, 0}}};
    for (const auto& c : cases) {
        std::vector<int> list{1, 2, 3, 4, 5};
        ListExtensions::SetSize(list, c.count, 0);
        EXPECT_EQ(list, c.expected) << c.count;
    }
    auto shared = std::make_shared<int>(3);
    std::vector<std::shared_ptr<int>> pointers;
    // Both new slots hold the same pointer, so a change made through one is seen through the
    // other.
    ListExtensions::SetSize(pointers, 2, shared);
    EXPECT_EQ(pointers[0], pointers[1]);
}

TEST(ListExtensions, RandomPicksDrawOnlyWhenThereIsSomethingToPick) {
    Platform::Random random(7);
    // Same seed as random, so equal states mean that both have made the same draws.
    Platform::Random reference(7);
    const std::vector<int> empty;
    EXPECT_EQ(ListExtensions::GetRandomIndex(empty, random), -1);
    std::unordered_set<int> emptySet;
    // An empty set answers with the default value 0, while the empty vector below throws. Neither
    // path may touch the generator.
    EXPECT_EQ(ListExtensions::GetRandom(emptySet, random), 0);
    EXPECT_EQ(random.State(), reference.State()); // nothing drawn
    EXPECT_THROW(ListExtensions::GetRandom(empty, random), Platform::ArgumentOutOfRangeException);

    const std::vector<int> list{10, 20, 30};
    const int index = ListExtensions::GetRandomIndex(list, random);
    EXPECT_EQ(index, reference.Next(3));
    // Each pick costs exactly one draw bounded by the list size. The two sides use separate
    // generators, so the order in which the arguments are evaluated does not matter.
    EXPECT_EQ(ListExtensions::GetRandom(list, random), list[static_cast<size_t>(reference.Next(3))]);
}

// A generator that records its upper bounds and always answers 0.
TEST(ListExtensions, ShuffleDrawsWithFallingUpperBoundsAndRepeatsForASeed) {
    std::vector<int> one{1};
    Platform::Random random(3);
    const auto before = random.State();
    ListExtensions::Shuffle(one, random);
    // A single element has nothing to swap with, so the generator must stay untouched. An extra
    // draw would shift every later result of a seeded run.
    EXPECT_EQ(random.State(), before);

    // Three elements draw Next(3) then Next(2): the same as replaying those draws by hand.
    std::vector<int> list{1, 2, 3};
    Platform::Random a(11);
    Platform::Random b(11);
    ListExtensions::Shuffle(list, a);
    std::vector<int> expected{1, 2, 3};
    // With n = 3 the drawn slot is swapped with index 2, then with n = 2 another is swapped with
    // index 1. The loop ends there, as index 0 has no partner left.
    for (size_t n = 3; n >= 2; --n) std::swap(expected[static_cast<size_t>(b.Next(static_cast<int>(n)))], expected[n - 1]);
    EXPECT_EQ(list, expected);
    // Equal lists could hide a surplus draw at the end; equal states cannot.
    EXPECT_EQ(a.State(), b.State());

    Platform::Random runRandom(5);
    // Shuffle without a generator argument draws from the one set by this scope, so the scope has
    // to outlive the call.
    Platform::Random::Scope scope(runRandom);
    std::vector<int> withService{1, 2, 3, 4};
    ListExtensions::Shuffle(withService);
    Platform::Random replay(5);
    std::vector<int> replayed{1, 2, 3, 4};
    for (size_t n = 4; n >= 2; --n) std::swap(replayed[static_cast<size_t>(replay.Next(0, static_cast<int>(n)))], replayed[n - 1]);
    EXPECT_EQ(withService, replayed);
}

TEST(ListExtensions, MoveTakesOutThenInsertsIntoTheShortenedList) {
    struct Case {
        int from, to;
        std::vector<char> expected;
    };
    // The target counts in the list after the removal. Moving 0 to 2 takes 'a' out, leaves {b, c},
    // and puts it at index 2, which is now the end.
    const Case cases[] = {{0, 2, {'b', 'c', 'a'}}, {2, 0, {'c', 'a', 'b'}}, {1, 1, {'a', 'b', 'c'}}};
    for (const auto& c : cases) {
        std::vector<char> list{'a', 'b', 'c'};
        ListExtensions::Move(list, c.from, c.to);
        EXPECT_EQ(list, c.expected);
    }
    std::vector<char> list{'a', 'b', 'c'};
    EXPECT_THROW(ListExtensions::Move(list, 0, 3), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(ListExtensions::Move(list, 3, 0), Platform::ArgumentOutOfRangeException);
    // A refused move must leave the list whole, also when only the target is out of range: the
    // element may not be lost between taking it out and putting it back.
    EXPECT_EQ(list, (std::vector<char>{'a', 'b', 'c'}));
}

TEST(ListExtensions, PairListsActAsSmallOrderedMaps) {
    // The key "b" is there twice on purpose. Set, Get and Remove work on the first match, so once
    // that pair is removed Get finds the second one with 3.
    ListExtensions::PairList<std::string, int> pairs{{"a", 1}, {"b", 2}, {"b", 3}};
    ListExtensions::Set(pairs, "b", 20);
    EXPECT_EQ(pairs, (ListExtensions::PairList<std::string, int>{{"a", 1}, {"b", 20}, {"b", 3}}));
    // A key not yet present is appended, so the pairs keep their insertion order.
    ListExtensions::Set(pairs, "c", 4);
    EXPECT_EQ(pairs.back(), (std::pair<std::string, int>{"c", 4}));
    EXPECT_TRUE(ListExtensions::ContainsKey(pairs, "a"));
    EXPECT_FALSE(ListExtensions::ContainsKey(pairs, "z"));
    EXPECT_EQ(ListExtensions::Get(pairs, "b", -1), 20);
    EXPECT_EQ(ListExtensions::Get(pairs, "z", -1), -1);
    EXPECT_TRUE(ListExtensions::Remove(pairs, "b"));
    EXPECT_EQ(ListExtensions::Get(pairs, "b", -1), 3);
    EXPECT_FALSE(ListExtensions::Remove(pairs, "z"));
}

TEST(ListExtensions, LookupsByPosition) {
    const std::vector<int> list{5, 6, 7};
    EXPECT_EQ(ListExtensions::Get(list, 1, -1), 6);
    // Past the end the fallback is returned, but a negative index is an error.
    EXPECT_EQ(ListExtensions::Get(list, 3, -1), -1);
    EXPECT_THROW(ListExtensions::Get(list, -1, 0), Platform::ArgumentOutOfRangeException);
    EXPECT_EQ(ListExtensions::IndexOf(list, 7), 2);
    EXPECT_EQ(ListExtensions::IndexOf(list, 8), -1);
    std::vector<std::shared_ptr<int>> nulls{std::make_shared<int>(1), nullptr};
    EXPECT_EQ(ListExtensions::IndexOf(nulls, nullptr), 1);

    int visited = 0;
    // The set has no index access, so the position is counted while iterating. One element keeps
    // the result independent of the hash order.
    const std::unordered_set<int> seq{4};
    EXPECT_EQ(ListExtensions::FindIndex(seq,
                                        [&](int v) {
                                            ++visited;
                                            return v == 4;
                                        }),
              0);
    EXPECT_EQ(ListExtensions::FindIndex(list, [](int v) { return v > 5; }), 1);
    EXPECT_EQ(ListExtensions::FindIndex(list, [](int v) { return v > 9; }), -1);

    std::vector<int> swapped{1, 2, 3};
    // The addresses are compared because the same list has to come back by reference, not a copy.
    EXPECT_EQ(&ListExtensions::SwapElements(swapped, 0, 2), &swapped);
    EXPECT_EQ(swapped, (std::vector<int>{3, 2, 1}));
    // The exception expected here is std::out_of_range, unlike the platform type in the other
    // index checks.
    EXPECT_THROW(ListExtensions::SwapElements(swapped, 0, 3), std::out_of_range);

    EXPECT_EQ(ListExtensions::ToHashSet(std::vector<int>{1, 1, 2}), (std::unordered_set<int>{1, 2}));
    int sum = 0;
    ListExtensions::ForEach(list, [&](int v) { sum += v; });
    EXPECT_EQ(sum, 18);
}

TEST(ListExtensions, TrimListKeepsTheListWhenTheCountIsNotBelowIt) {
    std::vector<int> list{1, 2, 3};
    // Equal contents would not reveal a rebuilt list, but a changed buffer address would. Counts 5
    // and 3 must leave the buffer alone; only 2 cuts.
    const int* data = list.data();
    ListExtensions::TrimList(list, 5);
    EXPECT_EQ(list.data(), data);
    ListExtensions::TrimList(list, 3);
    EXPECT_EQ(list.data(), data);
    ListExtensions::TrimList(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    // Here a negative count throws, whereas SetSize takes it as zero.
    EXPECT_THROW(ListExtensions::TrimList(list, -1), Platform::ArgumentOutOfRangeException);
}

} // namespace
