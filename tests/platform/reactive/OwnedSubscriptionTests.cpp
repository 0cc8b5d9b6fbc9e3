#include "ReactiveTestSupport.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Platform::Testing {
namespace {

using OwnedSubscriptionTest = ReactiveTest;

// A receiver that is not a scene object: its handlers write into it.
struct Receiver {
    explicit Receiver(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    std::vector<std::string>& journal;
    std::string name;
    std::vector<int> heard;
    Lifetime life;
};

TEST_F(OwnedSubscriptionTest, EndsWithItsOwnerOnEveryKindOfStream) {
    Subject<int> subject;
    ReplaySubject<int> replay;
    ReactiveProperty<int> property(1);
    std::vector<std::string> journal;
    auto receiver = std::make_unique<Receiver>(journal, "r");
    Receiver* r = receiver.get();
    subject.Subscribe(r->life, [r](int v) { r->heard.push_back(v); });
    replay.Subscribe(r->life, [r](int v) { r->heard.push_back(10 * v); });
    property.Subscribe(r->life, [r](int v) { r->heard.push_back(100 * v); });
    property.AsObservable().Where([](int v) { return v > 1; }).Subscribe(r->life, [r](int v) { r->heard.push_back(1000 * v); });
    subject.OnNext(2);
    replay.OnNext(2);
    property.Value(2);
    EXPECT_EQ(r->heard, (std::vector<int>{100, 2, 20, 200, 2000}));
    EXPECT_EQ(subject.ObserverCount() + replay.ObserverCount() + property.ObserverCount(), 4u);

    receiver.reset();
    EXPECT_EQ(subject.ObserverCount() + replay.ObserverCount() + property.ObserverCount(), 0u);
    subject.OnNext(3);
    replay.OnNext(3);
    property.Value(3);

    // An owner that has ended subscribes nothing; a token works as an owner too.
    Lifetime ended;
    ended.End();
    subject.Subscribe(ended, [&](int) { journal.push_back("late"); });
    CancellationTokenSource source;
    subject.Subscribe(source.Token(), [&](int v) { journal.push_back("token " + std::to_string(v)); });
    subject.OnNext(4);
    source.Cancel();
    subject.OnNext(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"token 4"}));
}

TEST_F(OwnedSubscriptionTest, ASubscriberDestroyedDuringAPublishGetsNoLaterCall) {
    Subject<int> subject;
    std::vector<std::string> journal;
    auto first = std::make_unique<Receiver>(journal, "first");
    auto second = std::make_unique<Receiver>(journal, "second");
    Receiver* f = first.get();
    Receiver* s = second.get();
    // The first one's handler destroys the second, which comes later in the same publish.
    subject.Subscribe(f->life, [f, &second](int v) {
        f->journal.push_back(f->name + " " + std::to_string(v));
        second.reset();
    });
    subject.Subscribe(s->life, [s](int v) { s->journal.push_back(s->name + " " + std::to_string(v)); });
    // And one that destroys itself, then hears nothing more.
    subject.Subscribe(f->life, [&first](int) { first.reset(); });
    subject.Subscribe(f->life, [f](int v) { f->journal.push_back(f->name + " late " + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first 1"}));
    EXPECT_EQ(subject.ObserverCount(), 0u);
}

// Sets its flag when the handler holding it is freed.
struct Witness {
    explicit Witness(bool& freed) : _freed(&freed) {}
    Witness(const Witness&) = delete;
    ~Witness() { *_freed = true; }
    bool* _freed;
};

TEST_F(OwnedSubscriptionTest, ADetachedOperatorSubscriptionIsFreedWithItsSource) {
    // Operator state, inner subscription, list node and handler held one another: a detached
    // First, Throttle or CombineLatest stayed allocated for good once its source was gone.
    struct Case {
        const char* name;
        void (*subscribe)(Subject<int>& a, Subject<int>& b, std::shared_ptr<Witness> witness);
        bool feed; // publish on the first source before it goes (First would end at once)
    };
    const Case cases[] = {
        {"First", [](Subject<int>& a, Subject<int>&, std::shared_ptr<Witness> w) { a.First().Subscribe([w](int) {}).Detach(); }, false},
        {"Throttle", [](Subject<int>& a, Subject<int>&, std::shared_ptr<Witness> w) { a.Throttle(0.5).Subscribe([w](int) {}).Detach(); },
         true},
        {"CombineLatest",
         [](Subject<int>& a, Subject<int>& b, std::shared_ptr<Witness> w) {
             CombineLatest(a, b).Subscribe([w](const std::tuple<int, int>&) {}).Detach();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool freed = false;
        {
            auto a = std::make_unique<Subject<int>>();
            auto b = std::make_unique<Subject<int>>();
            c.subscribe(*a, *b, std::make_shared<Witness>(freed));
            if (c.feed) {
                a->OnNext(1);
            }
            Frame();
            EXPECT_FALSE(freed); // detached: alive while its sources are
            a.reset();
            b.reset();
        }
        EXPECT_TRUE(freed);
    }
}

TEST_F(OwnedSubscriptionTest, AFirstThatGotItsValueIsFreedAtOnce) {
    Subject<int> source;
    bool freed = false;
    int heard = 0;
    source.First().Subscribe([w = std::make_shared<Witness>(freed), &heard](int v) { heard = v; }).Detach();
    source.OnNext(7);
    source.OnNext(8);
    EXPECT_EQ(heard, 7);
    EXPECT_TRUE(freed);
    EXPECT_EQ(source.ObserverCount(), 0u);
}

} // namespace
} // namespace Platform::Testing
