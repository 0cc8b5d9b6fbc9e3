#pragma once

#include "platform/async/Continuation.h"
#include "platform/async/Disposable.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform::Detail {

// The subscriber list behind subjects, reactive properties, events and frame hooks.
//  - Publish calls the handlers present when it starts, in subscription order, synchronously.
//  - A handler removed during a publish is not called afterwards; one added during it is called
//    from the next publish on. Removal is deferred while publishing (no index shifts), so the
//    publish loop allocates nothing.
//  - A throwing handler is reported (logged) and stays subscribed; the others still run.
//  - Close() releases every handler (later publishes do nothing), also from inside a handler.
// The owner must keep the list alive for the duration of a publish (reactive cores do so with a
// reference held across the call). Main thread only.
template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(const Args&...)>;

    // Its first reference is the list's.
    class Node : public RefCounted<Node> {
    public:
        bool IsActive() const noexcept { return _active; }
        // Calls this handler alone (a replay to a new subscriber); a throw is reported.
        template <class... Values>
        void Call(const Values&... values) noexcept {
            if (!_active || !_handler) {
                return;
            }
            _calling = true;
            try {
                _handler(values...);
            } catch (...) {
                ReportFailure(FailureKind::Handler, "subscriber", std::current_exception());
            }
            _calling = false;
            if (!_active) {
                DropCallbacks();
            }
        }
        // The list the handler is in (nullptr once removed).
        const void* OwnerList() const noexcept { return _owner; }
        // Removes the handler from its list (no-op when already removed or the list is gone).
        void Remove() noexcept {
            if (_owner != nullptr) {
                _owner->Remove(this);
            }
        }

    private:
        friend class HandlerList;
        Node(Handler handler, std::function<void()> onCompleted, HandlerList* owner)
            : _handler(std::move(handler)), _onCompleted(std::move(onCompleted)), _owner(owner) {}
        // A removed handler lets go of what it captured, so state it shares with its own
        // subscription handle (an operator's) is freed with the list, not kept by a cycle. The
        // caller holds a reference to the node; a handler still running keeps its callbacks.
        void DropCallbacks() noexcept {
            if (_calling) {
                return;
            }
            Handler handler = std::move(_handler);
            std::function<void()> onCompleted = std::move(_onCompleted);
            _handler = nullptr;
            _onCompleted = nullptr;
        }
        Handler _handler;
        std::function<void()> _onCompleted;
        HandlerList* _owner;
        bool _active = true;
        bool _calling = false;
    };

    explicit HandlerList(const char* label = "subscriber") noexcept : _label(label) {}
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    ~HandlerList() {
        std::vector<Node*> nodes = std::move(_nodes);
        _nodes.clear();
        for (Node* node : nodes) {
            node->_owner = nullptr;
            node->_active = false;
        }
        Drop(nodes);
    }

    bool IsClosed() const noexcept { return _closed; }
    bool IsPublishing() const noexcept { return _depth > 0; }

    // Active handlers.
    std::size_t Count() const noexcept {
        std::size_t count = 0;
        for (const Node* node : _nodes) {
            count += node->_active ? 1 : 0;
        }
        return count;
    }

    // Adds a handler; returns a new reference to its node (the caller's handle), or nullptr when
    // the list is closed.
    RefPtr<Node> Add(Handler handler, std::function<void()> onCompleted = {}) {
        if (_closed) {
            return {};
        }
        Node* node = new Node(std::move(handler), std::move(onCompleted), this);
        _nodes.push_back(node);
        return RefPtr<Node>(node);
    }

    void Remove(Node* node) noexcept {
        if (node->_owner != this) {
            return;
        }
        node->_owner = nullptr;
        node->_active = false;
        if (_depth > 0) {
            _dirty = true;
            return;
        }
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            if (_nodes[i] == node) {
                _nodes.erase(_nodes.begin() + static_cast<std::ptrdiff_t>(i));
                node->DropCallbacks();
                node->Release();
                return;
            }
        }
    }

    template <class... Values>
    void Publish(const Values&... values) {
        if (_closed) {
            return;
        }
        ++_depth;
        const std::size_t count = _nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = _nodes[i];
            if (!node->_active) {
                continue;
            }
            try {
                node->_handler(values...);
            } catch (...) {
                ReportFailure(FailureKind::Handler, _label, std::current_exception());
            }
            if (_closed) {
                break;
            }
        }
        if (--_depth == 0 && _dirty) {
            Compact();
        }
    }

    // Releases every handler; with notify, calls each one's completion callback (in order) first.
    void Close(bool notify) {
        if (_closed) {
            return;
        }
        _closed = true;
        ++_depth;
        const std::size_t count = _nodes.size();
        for (std::size_t i = 0; i < count; ++i) {
            Node* node = _nodes[i];
            if (!node->_active) {
                continue;
            }
            node->_active = false;
            node->_owner = nullptr;
            if (notify && node->_onCompleted) {
                try {
                    node->_onCompleted();
                } catch (...) {
                    ReportFailure(FailureKind::Handler, _label, std::current_exception());
                }
            }
        }
        _dirty = true;
        if (--_depth == 0) {
            Compact();
        }
    }

private:
    void Compact() noexcept {
        _dirty = false;
        std::size_t kept = 0;
        std::vector<Node*> removed;
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            Node* node = _nodes[i];
            if (node->_active) {
                _nodes[kept++] = node;
            } else {
                node->_owner = nullptr;
                removed.push_back(node);
            }
        }
        _nodes.resize(kept);
        Drop(removed);
    }
    // After the list is consistent again: dropping a callback may unsubscribe others.
    static void Drop(const std::vector<Node*>& nodes) noexcept {
        for (Node* node : nodes) {
            node->DropCallbacks();
            node->Release();
        }
    }

    std::vector<Node*> _nodes;
    const char* _label;
    int _depth = 0;
    bool _dirty = false;
    bool _closed = false;
};

// A subscription handle: disposing removes the handler; dropping it (Detach) leaves the handler
// in its list for the list's life.
template <class Node>
class HandlerSubscription final : public IDisposable {
public:
    explicit HandlerSubscription(RefPtr<Node> node) noexcept : _node(std::move(node)) {}
    void Dispose() override {
        if (RefPtr<Node> node = std::move(_node)) {
            node->Remove();
        }
    }

private:
    RefPtr<Node> _node;
};

template <class Node>
Disposable MakeHandlerDisposable(RefPtr<Node> node) {
    if (!node) {
        return {};
    }
    return Disposable(std::make_unique<HandlerSubscription<Node>>(std::move(node)));
}

} // namespace Platform::Detail
