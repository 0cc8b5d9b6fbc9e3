#include "AsyncTestSupport.h"

#include <memory>
#include <vector>

namespace Platform::Testing {
namespace {

using RecursionGuardTest = AsyncTest;

// Link i waits for source i and, once resumed, completes source i + 1: completing source 0 runs
// the whole chain as nested synchronous resumptions.
Task<int> Link(std::vector<TaskCompletionSource<>>& sources, std::size_t index, int& reached) {
    try {
        co_await sources[index].GetTask();
    } catch (const RecursionLimitException&) {
        co_return -1;
    }
    reached = static_cast<int>(index);
    if (index + 1 < sources.size()) {
        sources[index + 1].TrySetResult();
    }
    co_return 1;
}

TEST_F(RecursionGuardTest, DeepSynchronousChainsFailLoudlyPastTheLimit) {
    const std::size_t length = Detail::MaxResumeDepth + 44;
    std::vector<TaskCompletionSource<>> sources(length);
    int reached = -1;
    std::vector<Task<int>> links;
    for (std::size_t i = 0; i < length; ++i) {
        links.push_back(Link(sources, i, reached));
    }
    sources[0].TrySetResult();
    // Resumptions up to the limit ran inline; the next waiter was pushed out of the chain.
    EXPECT_EQ(reached, Detail::MaxResumeDepth - 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "nested deeper than 256"));
    const std::size_t cut = static_cast<std::size_t>(Detail::MaxResumeDepth);
    EXPECT_FALSE(links[cut].IsCompleted());

    // It fails with RecursionLimitException in the next continuation phase, at depth 0.
    Frame();
    ASSERT_TRUE(links[cut].IsCompleted());
    EXPECT_EQ(links[cut].Result(), -1);
    EXPECT_EQ(links[cut - 1].Result(), 1);
    EXPECT_FALSE(links[cut + 1].IsCompleted()) << "the rest of the chain is not run past the failure";
}

Task<> YieldingLink(std::vector<TaskCompletionSource<>>& sources, std::size_t index, int& reached) {
    co_await sources[index].GetTask();
    reached = static_cast<int>(index);
    co_await NextFrame(); // a cycle that may complete synchronously yields a frame per round
    if (index + 1 < sources.size()) {
        sources[index + 1].TrySetResult();
    }
}

TEST_F(RecursionGuardTest, ChainsThatYieldAFramePerStepStayShallow) {
    const std::size_t length = 300;
    std::vector<TaskCompletionSource<>> sources(length);
    int reached = -1;
    std::vector<Task<>> links;
    for (std::size_t i = 0; i < length; ++i) {
        links.push_back(YieldingLink(sources, i, reached));
    }
    sources[0].TrySetResult();
    Frames(static_cast<int>(length));
    EXPECT_EQ(reached, static_cast<int>(length) - 1);
    EXPECT_FALSE(log->Contains(LogLevel::Error, "nested deeper"));
}

} // namespace
} // namespace Platform::Testing
