/*
 * Wraps each frame or time awaiter in a coroutine, whose frame keeps the awaiter and its linked
 * nodes alive while waiting.
 */
#include "platform/async/Waits.h"

namespace Platform::Detail {

Task<> AwaitFrames(std::int64_t frames, CancellationToken token) { co_await FramesAwaiter(frames, std::move(token)); }

Task<> AwaitEndOfFrame(CancellationToken token) { co_await EndOfFrameAwaiter(std::move(token)); }

Task<> AwaitDelay(double seconds, Clock clock, CancellationToken token) { co_await DelayAwaiter(seconds, clock, std::move(token)); }

} // namespace Platform::Detail
