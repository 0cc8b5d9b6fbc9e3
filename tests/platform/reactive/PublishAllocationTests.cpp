/*
 * Checks that publishing through a subject, a property and a replay subject allocates nothing once
 * ten subscribers hang on each.
 */
#include "ReactiveTestSupport.h"

#include "tests/support/AllocationCounter.h"

namespace Platform::Testing {
namespace {

using PublishAllocationTest = ReactiveTest;
using TestSupport::AllocationsDuring;

TEST_F(PublishAllocationTest, SteadyStatePublishesAllocateNothing) {
    Subject<int> subject;
    ReactiveProperty<int> property(0);
    ReplaySubject<int> replay;
    long sum = 0;
    CompositeDisposable bag;
    for (int i = 0; i < 10; ++i) {
        subject.Subscribe([&](int v) { sum += v; }).AddTo(bag);
        property.Subscribe([&](int v) { sum += v; }).AddTo(bag);
        replay.Subscribe([&](int v) { sum += v; }).AddTo(bag);
    }
    // Subscribing happens before the counted lambda, so its allocations stay out of the total. The
    // property starts at 0 and gets 1 to 100, so no set is dropped as unchanged.
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 1; i <= 100; ++i) {
                      subject.OnNext(i);
                      property.Value(i);
                      replay.OnNext(i);
                  }
              }),
              0);
    EXPECT_GT(sum, 0);
}

} // namespace
} // namespace Platform::Testing
