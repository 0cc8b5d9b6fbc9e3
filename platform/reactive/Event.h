#pragma once

#include "platform/async/HandlerList.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace Platform {

// A plain event owned by its service: handlers added and removed by handle, invoked in the order
// added. Invoking follows Subject's publish rules (snapshot, removal during an invoke is honoured,
// a throwing handler is logged and kept). Main thread only.
template <class... Args>
class Event {
    struct Core : Detail::RefCounted<Core> {
        Detail::HandlerList<Args...> handlers{"event handler"};
    };
    using Node = typename Detail::HandlerList<Args...>::Node;

public:
    using Handler = std::function<void(const Args&...)>;

    // Names one added handler. Copyable; an empty handle names nothing.
    class Handle {
    public:
        Handle() = default;
        bool IsActive() const noexcept { return _node && _node->IsActive(); }
        bool operator==(const Handle& other) const noexcept { return _node == other._node; }

    private:
        friend class Event;
        explicit Handle(Detail::RefPtr<Node> node) : _node(std::move(node)) {}
        Detail::RefPtr<Node> _node;
    };

    Event() : _core(Detail::RefPtr<Core>::Adopt(new Core())) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { _core->handlers.Close(false); }

    Handle Add(Handler handler) { return Handle(_core->handlers.Add(std::move(handler))); }
    // False when the handle names no handler of this event (already removed, or another's).
    bool Remove(const Handle& handle) noexcept {
        if (!handle._node || !handle._node->IsActive() || !Owns(handle)) {
            return false;
        }
        handle._node->Remove();
        return true;
    }
    // Added for as long as the returned handle lives.
    Disposable Subscribe(Handler handler) { return Detail::MakeHandlerDisposable(_core->handlers.Add(std::move(handler))); }

    void Invoke(const Args&... args) {
        Detail::RefPtr<Core> core = _core;
        core->handlers.Publish(args...);
    }
    // Removes every handler (the event stays usable).
    void Clear() {
        Detail::RefPtr<Core> fresh = Detail::RefPtr<Core>::Adopt(new Core());
        std::swap(_core, fresh);
        fresh->handlers.Close(false);
    }
    std::size_t Count() const noexcept { return _core->handlers.Count(); }

private:
    bool Owns(const Handle& handle) const noexcept { return _ownerOf(handle) == &_core->handlers; }
    static const void* _ownerOf(const Handle& handle) noexcept { return handle._node->OwnerList(); }

    Detail::RefPtr<Core> _core;
};

} // namespace Platform
