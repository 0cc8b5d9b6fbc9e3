#pragma once

// Included by Container.h; include that header, not this one.

#include <cstddef>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform {

struct MemoryPoolSettings {
    std::size_t initialSize = 0;
    // Idle instances kept; a return beyond it frees the instance.
    std::size_t maxSize = std::numeric_limits<std::size_t>::max();
};

// A pool of plain objects made (and injected) by the container. Bound at run time by identifier:
//   auto pool = container.BindMemoryPool<ShotPool>("Shots", {.initialSize = 4, .maxSize = 8});
//   Shot* shot = pool->Spawn();  ...  pool->Despawn(shot);
// A subclass may override OnCreated / OnSpawned / OnDespawned. Once the pool is disposed (its
// container went away), Despawn does nothing and Spawn throws.
template <class T>
class MemoryPool : public IDisposable {
public:
    using Settings = MemoryPoolSettings;

    void Setup(Container& container, const Settings& settings) {
        _container = &container;
        _settings = settings;
        for (std::size_t i = 0; i < settings.initialSize; ++i) _inactive.push_back(Make());
    }

    T* Spawn() {
        if (_disposed || !_container) throw InvalidOperationException("Spawn from a disposed memory pool");
        std::shared_ptr<T> item;
        if (!_inactive.empty()) {
            item = std::move(_inactive.back());
            _inactive.pop_back();
        } else {
            item = Make();
        }
        T* raw = item.get();
        _active.emplace(raw, std::move(item));
        OnSpawned(*raw);
        return raw;
    }

    // Returns an instance; one that is not out of this pool, or a return into a disposed pool,
    // is ignored.
    void Despawn(T* item) {
        if (_disposed || !item) return;
        auto it = _active.find(item);
        if (it == _active.end()) return;
        std::shared_ptr<T> owned = std::move(it->second);
        _active.erase(it);
        OnDespawned(*item);
        if (_inactive.size() < _settings.maxSize) _inactive.push_back(std::move(owned));
    }

    std::size_t ActiveCount() const { return _active.size(); }
    std::size_t InactiveCount() const { return _inactive.size(); }
    bool IsDisposed() const { return _disposed; }

    void Dispose() override {
        _disposed = true;
        _inactive.clear();
        _active.clear();
    }

protected:
    virtual void OnCreated(T&) {}
    virtual void OnSpawned(T&) {}
    virtual void OnDespawned(T&) {}

private:
    std::shared_ptr<T> Make() {
        std::shared_ptr<T> item = _container->template Instantiate<T>();
        OnCreated(*item);
        return item;
    }

    Container* _container = nullptr;
    Settings _settings;
    std::vector<std::shared_ptr<T>> _inactive;
    std::unordered_map<T*, std::shared_ptr<T>> _active;
    bool _disposed = false;
};

} // namespace Platform
