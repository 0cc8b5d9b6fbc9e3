#pragma once

// Counts the heap allocations made on the calling thread while a piece of work runs, for tests and
// benchmarks that hold a path to allocating nothing. It replaces the global operator new, so a
// program includes this header in exactly one of its sources.

#include <cstdlib>
#include <new>

namespace TestSupport::Detail {
inline thread_local bool CountingAllocations = false;
inline thread_local long AllocationCount = 0;

inline void* CountedAllocate(std::size_t size) noexcept {
    if (CountingAllocations) {
        ++AllocationCount;
    }
    return std::malloc(size == 0 ? 1 : size);
}
} // namespace TestSupport::Detail

// None is inlined: a caller that saw malloc behind a `new` and free behind a `delete` would take
// them for a mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = TestSupport::Detail::CountedAllocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TestSupport::Detail::CountedAllocate(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TestSupport::Detail::CountedAllocate(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace TestSupport {

// The allocations `work` made on this thread.
template <class Work>
long AllocationsDuring(Work&& work) {
    Detail::AllocationCount = 0;
    Detail::CountingAllocations = true;
    work();
    Detail::CountingAllocations = false;
    return Detail::AllocationCount;
}

} // namespace TestSupport
