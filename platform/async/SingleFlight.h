#pragma once

#include "platform/async/Task.h"

#include <utility>

namespace Platform {

// Runs one operation at a time: while a started task is pending, later callers get that same task
// instead of starting another; once it has completed, the next call starts a new one.
template <class T = void>
class SingleFlight {
public:
    template <class Start>
    Task<T> Run(Start&& start) {
        if (IsRunning()) {
            return _current;
        }
        _current = std::forward<Start>(start)();
        return _current;
    }
    bool IsRunning() const noexcept { return _current.IsValid() && !_current.IsCompleted(); }
    // The last task started (pending or complete).
    const Task<T>& Current() const noexcept { return _current; }

private:
    Task<T> _current;
};

} // namespace Platform
