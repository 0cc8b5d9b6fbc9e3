#pragma once

#include <cstddef>
#include <limits>
#include <string>

#include "platform/di/Container.h"
#include "platform/di/PoolCore.h"

namespace Platform {

struct ComponentPoolSettings {
    std::size_t initialSize = 0;
    // Idle instances kept; a return beyond it destroys the instance.
    std::size_t maxSize = std::numeric_limits<std::size_t>::max();
    // What instances are made from: a registered template key, or else an object made from a
    // template (copied with its name, flags and local pose).
    std::string templateKey;
    Ref<GameObject> templateObject;
    // Name of the root object, in the container's scene, that holds the idle instances.
    std::string groupName = "Pool";
};

// A pool of template instances whose root carries T, bound at run time by identifier:
//   container.BindMemoryPool<DefaultUnitPool>("SkinType1Default",
//       {.initialSize = 15, .maxSize = 30, .templateKey = "DefaultUnit", .groupName = "Units-Pool-SkinType1--Default"});
// Instances are injected before they first wake and sit inactive under the group object. Spawn
// takes an idle instance (or makes one), moves it to a new generation, so every Ref taken before
// reads as gone, and activates it. Despawn deactivates it and puts it back under the group; one
// beyond the maximum is destroyed. Once the pool is disposed or its group object is destroyed,
// Despawn does nothing and Spawn throws.
namespace Detail {
// An instance of a component pool: its root object (a Ref of its current generation) and the
// root's component.
template <class T>
struct PooledObject {
    Ref<GameObject> object;
    T* component = nullptr;
};
} // namespace Detail

template <class T>
class ComponentPool : public PoolCore<T, Detail::PooledObject<T>> {
public:
    using Settings = ComponentPoolSettings;

    void Setup(Container& container, const Settings& settings) {
        if (settings.templateKey.empty() && !settings.templateObject)
            throw ArgumentException("a component pool of " + std::string(NameOf<T>()) + " needs a template");
        _container = &container;
        _settings = settings;
        _group = Ref<GameObject>(&container.CreateGameObject(settings.groupName));
        this->Fill(settings.initialSize, settings.maxSize);
    }

    T& Spawn() {
        if (!IsUsable()) throw InvalidOperationException("Spawn from a destroyed pool of " + std::string(NameOf<T>()));
        return this->Take();
    }

    // An instance that is not out of this pool (already returned, recycled, destroyed) is
    // ignored, as is any return once the pool is gone.
    void Despawn(T& instance) {
        if (!IsUsable()) return;
        this->Return(instance);
    }
    void Despawn(const Ref<T>& instance) {
        if (T* live = instance.Get()) Despawn(*live);
    }

    GameObject* Group() const { return _group.Get(); }

private:
    using Item = Detail::PooledObject<T>;

    bool IsUsable() const { return !this->IsDisposed() && _container && _group; }

    Item MakeItem() override {
        InstantiateOptions options;
        // Idle from the start: nothing wakes until the first spawn.
        options.beforeActivate = [](GameObject& root) { root.SetActive(false); };
        GameObject& root = _settings.templateKey.empty()
                               ? _container->CloneObject(*_settings.templateObject, _group.Get(), std::move(options))
                               : _container->InstantiateTemplate(_settings.templateKey, _group.Get(), std::move(options));
        T* component = root.GetComponent<T>();
        if (!component) {
            root.Destroy();
            throw InvalidOperationException("the pool template of " + std::string(NameOf<T>()) + " has no such root component");
        }
        this->OnCreated(*component);
        return Item{Ref<GameObject>(&root), component};
    }
    T& InstanceOf(const Item& item) const override { return *item.component; }
    bool IsLive(const Item& item) const override { return static_cast<bool>(item.object); }
    // A new generation: every Ref taken before reads as gone.
    void Renew(Item& item) override {
        GameObject& object = *item.object;
        object.RenewGeneration();
        item.object = Ref<GameObject>(&object);
    }
    void Activate(Item& item) override { item.object->SetActive(true); }
    void Deactivate(Item& item) override {
        item.object->SetActive(false);
        item.object->SetParent(_group.Get(), false);
    }
    void Discard(Item& item) override { item.object->Destroy(); }

    Container* _container = nullptr;
    Settings _settings;
    Ref<GameObject> _group;
};

} // namespace Platform
