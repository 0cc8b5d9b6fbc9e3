/*
 * Exercises Subject and ReplaySubject through the order in which handlers run and the ways a
 * subscription can end. OnNext calls the handlers before it returns, so a test publishes and then
 * compares the recorded calls directly. Much of the code changes the stream from inside a handler:
 * disposing handles, adding subscribers, publishing again or destroying the subject. The
 * Disposable returned by Subscribe owns the subscription, unless it is handed to a bag or a token
 * or is detached.
 */
#include "ReactiveTestSupport.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

using SubjectTest = ReactiveTest;

TEST_F(SubjectTest, OnNextRunsSubscribersSynchronouslyInOrder) {
    Subject<int> subject;
    std::vector<std::string> calls;
    Disposable a = subject.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Disposable b = subject.Subscribe([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    calls.push_back("after");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "after"}));
    EXPECT_EQ(subject.ObserverCount(), 2u);
    // Disposing a removes that one handler and leaves b in place, so the publish of 2 adds b2 and
    // no a2.
    a.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(calls.back(), "b2");
    EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST_F(SubjectTest, UnitSubjectsTakeHandlersWithoutArguments) {
    Subject<Unit> clicked;
    int clicks = 0;
    Disposable subscription = clicked.Subscribe([&] { ++clicks; });
    clicked.OnNext();
    clicked.OnNext(Unit{});
    EXPECT_EQ(clicks, 2);
}

TEST_F(SubjectTest, CompleteAndDisposeReleaseSubscribersAndSkipLaterPublishes) {
    // Both ways of ending go through the same steps. OnCompleted calls the completion handler,
    // while Dispose drops the subscribers without calling it. After either one, further values and
    // completions reach nobody.
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "dispose");
        Subject<int> subject;
        int values = 0;
        int completions = 0;
        Disposable subscription = subject.Subscribe([&](int) { ++values; }, [&] { ++completions; });
        subject.OnNext(1);
        if (complete) {
            subject.OnCompleted();
        } else {
            subject.Dispose();
        }
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(subject.ObserverCount(), 0u);
        subject.OnNext(2);
        subject.OnCompleted();
        EXPECT_EQ(values, 1);
        EXPECT_EQ(completions, complete ? 1 : 0);

        // A late subscriber of a completed subject is told at once; of a disposed one, nothing.
        int lateCompletions = 0;
        Disposable late = subject.Subscribe([&](int) { ++values; }, [&] { ++lateCompletions; });
        EXPECT_EQ(lateCompletions, complete ? 1 : 0);
        EXPECT_TRUE(late.IsEmpty());
    }
}

TEST_F(SubjectTest, HandlersMayChangeSubscriptionsDuringAPublish) {
    Subject<int> subject;
    std::vector<std::string> calls;
    // The handles are declared ahead of the Subscribe calls because the first handler captures
    // them by reference and acts on them while the publish runs.
    Disposable first;
    Disposable second;
    Disposable third;
    Disposable added;
    first = subject.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        first.Dispose(); // itself
        third.Dispose(); // one later in this publish: not called
        if (added.IsEmpty()) {
            added = subject.Subscribe([&](int w) { calls.push_back("added" + std::to_string(w)); });
        }
    });
    second = subject.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    third = subject.Subscribe([&](int v) { calls.push_back("third" + std::to_string(v)); });
    subject.OnNext(1);
    // Third was disposed before its turn and added joined during the publish, so neither hears 1.
    // Added gets its first value from the next OnNext, after second, because it subscribed later.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    subject.OnNext(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "second2", "added2"}));
    EXPECT_EQ(subject.ObserverCount(), 2u);
}

TEST_F(SubjectTest, AThrowingHandlerIsLoggedAndStaysSubscribed) {
    Subject<int> subject;
    std::vector<int> seen;
    Disposable thrower = subject.Subscribe([&](int v) {
        seen.push_back(-v);
        throw std::runtime_error("handler broke");
    });
    Disposable other = subject.Subscribe([&](int v) { seen.push_back(v); });
    // The exception does not leave OnNext: other still gets the value, and the thrower is called
    // again for 2, which gives -1, 1, -2, 2.
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{-1, 1, -2, 2}));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "handler broke"));
    EXPECT_EQ(subject.ObserverCount(), 2u);
}

TEST_F(SubjectTest, TheStreamOrItsOwnerMayGoFromInsideAHandler) {
    // Disposed from a handler: the rest of the publish is skipped.
    {
        Subject<int> subject;
        int later = 0;
        Disposable a = subject.Subscribe([&](int) { subject.Dispose(); });
        Disposable b = subject.Subscribe([&](int) { ++later; });
        subject.OnNext(1);
        EXPECT_EQ(later, 0);
        EXPECT_TRUE(subject.IsDisposed());
    }
    // The object owning the subject destroyed from a handler (a controller disposed by its own
    // result): the publish ends safely.
    {
        struct Controller {
            Subject<int> result;
        };
        auto controller = std::make_unique<Controller>();
        int calls = 0;
        Disposable a = controller->result.Subscribe([&](int) {
            ++calls;
            // This destroys the subject while its OnNext is still on the call stack. Both handlers
            // capture locals of the test, not members of Controller, so the counter outlives the
            // destroyed object.
            controller.reset();
        });
        Disposable b = controller->result.Subscribe([&](int) { ++calls; });
        controller->result.OnNext(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(controller, nullptr);
        a.Dispose(); // handles outliving their subject are harmless
    }
    // A bag holding the subscriptions disposed from one of them.
    {
        Subject<int> subject;
        CompositeDisposable bag;
        int calls = 0;
        subject
            .Subscribe([&](int) {
                ++calls;
                bag.Dispose();
            })
            .AddTo(bag);
        subject.Subscribe([&](int) { ++calls; }).AddTo(bag);
        subject.OnNext(1);
        subject.OnNext(2);
        // Disposing the bag also ends the second subscription before its turn, so the first
        // publish counts 1 and the second adds nothing.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(subject.ObserverCount(), 0u);
    }
}

TEST_F(SubjectTest, NestedPublishesFromAHandler) {
    Subject<int> subject;
    std::vector<int> seen;
    Disposable a = subject.Subscribe([&](int v) {
        seen.push_back(v);
        // The condition ends the recursion after one level, because the nested publish carries 2.
        if (v == 1) {
            subject.OnNext(2);
        }
    });
    Disposable b = subject.Subscribe([&](int v) { seen.push_back(10 * v); });
    subject.OnNext(1);
    // The nested publish of 2 reaches both handlers, giving 2 and 20, before the outer publish
    // gets to b with 1 and adds 10.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
}

TEST_F(SubjectTest, AReplaySubjectGivesLateSubscribersTheLastValue) {
    ReplaySubject<std::string> shown;
    std::vector<std::string> seen;
    Disposable early = shown.Subscribe([&](const std::string& v) { seen.push_back("early " + v); });
    EXPECT_TRUE(seen.empty()) << "nothing to replay yet";
    shown.OnNext("tabs");
    shown.OnNext("shop");
    // Replay happens inside Subscribe and covers the last value alone: late receives shop but not
    // tabs.
    Disposable late = shown.Subscribe([&](const std::string& v) { seen.push_back("late " + v); });
    EXPECT_EQ(seen, (std::vector<std::string>{"early tabs", "early shop", "late shop"}));
    EXPECT_EQ(*shown.LastValue(), "shop");
    shown.OnCompleted();
    // Completion does not clear the stored value, so a subscriber that comes after the end is
    // still given shop.
    Disposable afterEnd = shown.Subscribe([&](const std::string& v) { seen.push_back("after " + v); });
    EXPECT_EQ(seen.back(), "after shop");
}

TEST_F(SubjectTest, SubscriptionsEndWithALifetimeToken) {
    Subject<int> subject;
    CancellationTokenSource destroyed;
    int calls = 0;
    // The token takes over the handle. A bare temporary would end the subscription as soon as this
    // statement finished.
    subject.Subscribe([&](int) { ++calls; }).AddTo(destroyed.Token());
    subject.OnNext(1);
    destroyed.Cancel();
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST_F(SubjectTest, ADetachedSubscriptionLivesAsLongAsItsSubject) {
    int calls = 0;
    {
        Subject<int> subject;
        // Detach gives up the handle's hold, so destroying the temporary does not unsubscribe. The
        // handler then stays until the subject goes, which is why calls is declared outside the
        // block and outlives the subject.
        subject.Subscribe([&](int) { ++calls; }).Detach();
        subject.OnNext(1);
        EXPECT_EQ(subject.ObserverCount(), 1u);
    }
    EXPECT_EQ(calls, 1);
}

TEST_F(SubjectTest, HandlersEndByTheirHandleAlsoFromInsideAPublish) {
    // What a plain event did with add/remove handles, a subject does with its Disposables.
    using Change = std::pair<std::string, int>;
    Subject<Change> changed;
    std::vector<std::string> calls;
    Disposable first = changed.Subscribe([&](const Change& c) { calls.push_back("1:" + c.first + std::to_string(c.second)); });
    // Declared before the subscription so that its handler can capture it; the assignment is
    // finished by the time OnNext first calls that handler.
    Disposable second;
    second = changed.Subscribe([&](const Change& c) {
        calls.push_back("2:" + c.first + std::to_string(c.second));
        second.Dispose(); // ending itself while invoked
    });
    changed.OnNext({"hp", 3});
    changed.OnNext({"hp", 4});
    EXPECT_EQ(calls, (std::vector<std::string>{"1:hp3", "2:hp3", "1:hp4"}));
    first.Dispose();
    first.Dispose(); // a second end does nothing
    EXPECT_EQ(changed.ObserverCount(), 0u);

    Subject<int> mine;
    {
        // Leaving the block destroys the handle, which ends the subscription and takes the count
        // from 1 to 0.
        Disposable scoped = mine.Subscribe([](int) {});
        EXPECT_EQ(mine.ObserverCount(), 1u);
    }
    EXPECT_EQ(mine.ObserverCount(), 0u);
    Disposable kept = mine.Subscribe([](int) {});
    mine.Dispose();
    EXPECT_EQ(mine.ObserverCount(), 0u);
    kept.Dispose(); // after the subject let go: harmless
}

} // namespace
} // namespace Platform::Testing
