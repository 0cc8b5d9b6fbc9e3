/*
 * Checks when a disposable handle and a bag of them run their release callbacks. The callbacks add
 * to counters or append names, so the tests see both how often and in which order they ran. No
 * frames are stepped: disposal is expected to act inside the call that triggers it, whether that
 * is Dispose, an assignment, a scope end, or the cancel of a token the handle was tied to.
 */
#include "AsyncTestSupport.h"

#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

using DisposableTest = AsyncTest;

TEST_F(DisposableTest, AHandleDisposesOnceOnDisposeReassignOrDestruction) {
    int count = 0;
    {
        Disposable handle = Disposable::Create([&] { ++count; });
        EXPECT_FALSE(handle.IsEmpty());
        handle.Dispose();
        handle.Dispose();
        EXPECT_TRUE(handle.IsEmpty());
    }
    EXPECT_EQ(count, 1);
    {
        Disposable handle = Disposable::Create([&] { ++count; });
        // Assigning over a live handle disposes the old one first, taking the count from 1 to 2.
        // The new one adds its 10 at the end of the block, giving 12.
        handle = Disposable::Create([&] { count += 10; });
        EXPECT_EQ(count, 2);
    }
    EXPECT_EQ(count, 12);
    {
        Disposable detached = Disposable::Create([&] { ++count; });
        detached.Detach();
    }
    EXPECT_EQ(count, 12) << "a detached resource is not ended";
}

TEST_F(DisposableTest, ABagDisposesInOrderAndDisposesLateAdditionsAtOnce) {
    std::vector<std::string> order;
    CompositeDisposable bag;
    bag.Add(Disposable::Create([&] { order.push_back("a"); }));
    bag.Add([&] { order.push_back("b"); });
    EXPECT_EQ(bag.Count(), 2u);
    // Clear() ends the items but leaves the bag open, so c can still be added and is held. After
    // Dispose() the bag is closed and an addition runs inside Add().
    bag.Clear();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(bag.IsDisposed());
    bag.Add([&] { order.push_back("c"); });
    bag.Dispose();
    EXPECT_TRUE(bag.IsDisposed());
    bag.Add([&] { order.push_back("late"); });
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "late"}));
    EXPECT_EQ(bag.Count(), 0u);
    bag.Dispose();
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(DisposableTest, ABagMayBeDisposedFromInsideOneOfItsItems) {
    CompositeDisposable bag;
    std::vector<std::string> order;
    // This item disposes the bag that is already disposing it. The nested call must neither run
    // this item again nor lose the next one; the bag already counts as disposed, so the new item
    // runs inside Add(), ahead of the second.
    bag.Add([&] {
        order.push_back("first");
        bag.Dispose();
        bag.Add([&] { order.push_back("added while disposing"); });
    });
    bag.Add([&] { order.push_back("second"); });
    bag.Dispose();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added while disposing", "second"}));
}

TEST_F(DisposableTest, AThrowingDisposeIsLogged) {
    Disposable handle = Disposable::Create([] { throw std::runtime_error("release broke"); });
    // The exception stays inside Dispose() and is logged, so the caller never sees it.
    handle.Dispose();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "release broke"));
}

TEST_F(DisposableTest, AddToATokenEndsWithTheLifetime) {
    int ended = 0;
    CancellationTokenSource lifetime;
    // The temporary handle dies at the end of this statement, yet the count stays 0 until the
    // cancel: AddTo hands the release over to the token.
    Disposable::Create([&] { ++ended; }).AddTo(lifetime.Token());
    Disposable::Create([&] { ++ended; }).AddTo(lifetime.Token());
    EXPECT_EQ(ended, 0);
    lifetime.Cancel();
    EXPECT_EQ(ended, 2);
    Disposable::Create([&] { ++ended; }).AddTo(lifetime.Token());
    EXPECT_EQ(ended, 3) << "an ended lifetime ends it at once";

    int kept = 0;
    // The None token never ends, so the callback is not run, not even when the temporary handle
    // goes.
    Disposable::Create([&] { ++kept; }).AddTo(CancellationToken::None());
    EXPECT_EQ(kept, 0);
}

} // namespace
} // namespace Platform::Testing
