#pragma once

// Everything of platform/async in one include.
#include "platform/async/AsyncExceptions.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Clock.h"
#include "platform/async/Disposable.h"
#include "platform/async/Forget.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Scheduler.h"
#include "platform/async/SingleFlight.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/Waits.h"
#include "platform/async/WhenAll.h"
#include "platform/async/Workers.h"
