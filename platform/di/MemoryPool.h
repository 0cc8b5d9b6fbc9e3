#pragma once

// Included by Container.h; include that header, not this one.

#include <cstddef>
#include <limits>
#include <memory>

#include "platform/di/PoolCore.h"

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
class MemoryPool : public PoolCore<T, std::shared_ptr<T>> {
public:
    using Settings = MemoryPoolSettings;

    void Setup(Container& container, const Settings& settings) {
        _container = &container;
        this->Fill(settings.initialSize, settings.maxSize);
    }

    T* Spawn() {
        if (this->IsDisposed() || !_container) throw InvalidOperationException("Spawn from a disposed memory pool");
        return &this->Take();
    }

    // Returns an instance; one that is not out of this pool, or a return into a disposed pool,
    // is ignored.
    void Despawn(T* item) {
        if (this->IsDisposed() || !item) return;
        this->Return(*item);
    }

private:
    std::shared_ptr<T> MakeItem() override {
        std::shared_ptr<T> item = _container->template Instantiate<T>();
        this->OnCreated(*item);
        return item;
    }
    T& InstanceOf(const std::shared_ptr<T>& item) const override { return *item; }

    Container* _container = nullptr;
};

} // namespace Platform
