#include "ReactiveTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts allocations on this thread while enabled, to check the publish paths allocate nothing
// in steady state.
namespace {
thread_local bool g_counting = false;
thread_local long g_allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    if (g_counting) {
        ++g_allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Platform::Testing {
namespace {

using PublishAllocationTest = ReactiveTest;

template <class F>
long AllocationsIn(F&& f) {
    g_allocations = 0;
    g_counting = true;
    f();
    g_counting = false;
    return g_allocations;
}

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
    EXPECT_EQ(AllocationsIn([&] {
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
