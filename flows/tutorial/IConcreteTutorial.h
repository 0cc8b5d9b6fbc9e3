#pragma once

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace Veltrane::App {

// A tutorial's run: made for one showing, awaited by the tutorial manager, which records the
// tutorial once the run has completed. A failed run faults its task; a run whose scene ends
// first is cancelled.
class IConcreteTutorial {
public:
    virtual ~IConcreteTutorial() = default;

    virtual Platform::Task<> StartAndWait() = 0;

    Platform::TaskCompletionSource<void> Task;
};

} // namespace Veltrane::App
