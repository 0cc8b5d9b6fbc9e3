#pragma once

#include "platform/di/Lifecycle.h"

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Platform {

// What MemoryPool and ComponentPool share: the idle items, the items out (by the instance their
// callers hold), the cap on idle items, the disposed state and the hooks of a subclass. A pool
// says how an item is made, whether it still lives, and what taking it out and putting it back
// does to it.
template <class T, class Item>
class PoolCore : public IDisposable {
public:
    std::size_t ActiveCount() const { return _active.size(); }
    std::size_t InactiveCount() const { return _inactive.size(); }
    bool IsDisposed() const { return _disposed; }

    // The pool forgets its items (what owns them decides what that does to them).
    void Dispose() override {
        _disposed = true;
        _inactive.clear();
        _active.clear();
    }

protected:
    virtual void OnCreated(T&) {}
    virtual void OnSpawned(T&) {}
    virtual void OnDespawned(T&) {}

    // A new item (OnCreated is the pool's to call).
    virtual Item MakeItem() = 0;
    virtual T& InstanceOf(const Item& item) const = 0;
    // An idle item or an item out that something else destroyed is dropped.
    virtual bool IsLive(const Item&) const { return true; }
    // Runs on an item about to go out, before it is recorded.
    virtual void Renew(Item&) {}
    // Runs once the item is out and recorded, before OnSpawned.
    virtual void Activate(Item&) {}
    // Runs after OnDespawned, before the item goes back among the idle ones.
    virtual void Deactivate(Item&) {}
    // An item returned while the idle items are at the cap.
    virtual void Discard(Item&) {}

    void Fill(std::size_t initialSize, std::size_t maxSize) {
        _maxSize = maxSize;
        for (std::size_t i = 0; i < initialSize; ++i) _inactive.push_back(MakeItem());
    }

    // An idle live item, or a new one, taken out.
    T& Take() {
        std::optional<Item> idle;
        while (!_inactive.empty() && !idle) {
            if (IsLive(_inactive.back())) idle = std::move(_inactive.back());
            _inactive.pop_back();
        }
        Item item = idle ? std::move(*idle) : MakeItem();
        Renew(item);
        T& instance = InstanceOf(item);
        Item& out = _active.insert_or_assign(&instance, std::move(item)).first->second;
        Activate(out);
        OnSpawned(instance);
        return instance;
    }
    // Puts an instance back; one that is not out of this pool, or is gone, is ignored.
    void Return(T& instance) {
        auto it = _active.find(&instance);
        if (it == _active.end()) return;
        Item item = std::move(it->second);
        _active.erase(it);
        if (!IsLive(item)) return;
        OnDespawned(instance);
        Deactivate(item);
        if (_inactive.size() >= _maxSize) {
            Discard(item);
            return;
        }
        _inactive.push_back(std::move(item));
    }

private:
    std::vector<Item> _inactive;
    std::unordered_map<T*, Item> _active;
    std::size_t _maxSize = 0;
    bool _disposed = false;
};

} // namespace Platform
