#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace Platform {

// What a recorder of a long run keeps: the most recent `Capacity` events (what tests and
// scenarios read), and a count of the older ones it let go, so a run of any length holds a
// bounded amount of memory.
template <class T, size_t Capacity>
class RecentWindow {
public:
    using Events = std::deque<T>;

    void Push(T event) {
        if (_events.size() == Capacity) {
            _events.pop_front();
            ++_dropped;
        }
        _events.push_back(std::move(event));
    }
    void Clear() {
        _events.clear();
        _dropped = 0;
    }

    const Events& Recent() const noexcept { return _events; }
    // Events let go to keep the window, and every event seen.
    size_t Dropped() const noexcept { return _dropped; }
    size_t Total() const noexcept { return _dropped + _events.size(); }
    static constexpr size_t Limit() { return Capacity; }

private:
    Events _events;
    size_t _dropped = 0;
};

} // namespace Platform
