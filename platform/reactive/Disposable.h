#pragma once

// Subscription handles, CompositeDisposable and AddTo live in platform/async (timers and frame
// hooks return them too); reactive code can include them from here.
#include "platform/async/Disposable.h"
