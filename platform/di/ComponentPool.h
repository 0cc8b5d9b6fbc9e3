#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/di/Container.h"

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
template <class T>
class ComponentPool : public IDisposable {
public:
    using Settings = ComponentPoolSettings;

    void Setup(Container& container, const Settings& settings) {
        if (settings.templateKey.empty() && !settings.templateObject)
            throw ArgumentException("a component pool of " + std::string(NameOf<T>()) + " needs a template");
        _container = &container;
        _settings = settings;
        _group = Ref<GameObject>(&container.CreateGameObject(settings.groupName));
        for (std::size_t i = 0; i < settings.initialSize; ++i) _inactive.push_back(Make());
    }

    T& Spawn() {
        if (!IsUsable()) throw InvalidOperationException("Spawn from a destroyed pool of " + std::string(NameOf<T>()));
        Item item;
        while (!_inactive.empty() && !item.object) {
            item = _inactive.back();
            _inactive.pop_back();
        }
        if (!item.object) item = Make();
        GameObject& object = *item.object;
        object.RenewGeneration();
        item.object = Ref<GameObject>(&object);
        _active[item.component] = item.object;
        object.SetActive(true);
        OnSpawned(*item.component);
        return *item.component;
    }

    // An instance that is not out of this pool (already returned, recycled, destroyed) is
    // ignored, as is any return once the pool is gone.
    void Despawn(T& instance) {
        if (!IsUsable()) return;
        auto it = _active.find(&instance);
        if (it == _active.end()) return;
        Ref<GameObject> object = it->second;
        _active.erase(it);
        if (!object) return;
        OnDespawned(instance);
        object->SetActive(false);
        object->SetParent(_group.Get(), false);
        if (_inactive.size() >= _settings.maxSize) {
            object->Destroy();
            return;
        }
        _inactive.push_back(Item{object, &instance});
    }
    void Despawn(const Ref<T>& instance) {
        if (T* live = instance.Get()) Despawn(*live);
    }

    std::size_t ActiveCount() const { return _active.size(); }
    std::size_t InactiveCount() const { return _inactive.size(); }
    GameObject* Group() const { return _group.Get(); }
    bool IsDisposed() const { return _disposed; }

    // The instances belong to the scene; the pool only forgets them.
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
    struct Item {
        Ref<GameObject> object;
        T* component = nullptr;
    };

    bool IsUsable() const { return !_disposed && _container && _group; }

    Item Make() {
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
        OnCreated(*component);
        return Item{Ref<GameObject>(&root), component};
    }

    Container* _container = nullptr;
    Settings _settings;
    Ref<GameObject> _group;
    std::vector<Item> _inactive;
    std::unordered_map<T*, Ref<GameObject>> _active;
    bool _disposed = false;
};

} // namespace Platform
