#pragma once

#include "platform/reactive/Reactive.h"
#include "tests/platform/async/AsyncTestSupport.h"

namespace Platform::Testing {

// A recorded log and a scheduler per test, with the frame helpers of the async tests.
using ReactiveTest = AsyncTest;

} // namespace Platform::Testing
