#pragma once

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace Platform {

// Whether a walk of `scenes` (in LoadedScenes order) meets component `a` before `b`, both on active
// objects of those scenes: by scene, then by the sibling places on the way down from where their
// paths part, and on one object by the component's place, which comes before its children. It is
// the order of ComponentsOfType and FindObjectsOfType, for sorting the few a registry gives.
bool WalkBefore(const Component& a, const Component& b, const std::vector<Scene>& scenes);

namespace Detail {

// The component a registry's item is: its own answer when its kind keeps one (AsComponent()),
// else a cast.
template <class T>
Component* ComponentOfItem(T* item) {
    if constexpr (requires { item->AsComponent(); }) {
        return item->AsComponent();
    } else {
        return dynamic_cast<Component*>(item);
    }
}

} // namespace Detail

// The live objects of one kind that `keep` takes (a registry's, each a Component too), on active
// objects of the engine's loaded scenes, in the order a walk of those scenes meets them: the
// registry holds the few that exist, so no frame walks every object.
template <class T, class Keep>
std::vector<T*> InWalkOrder(Engine& engine, const std::vector<T*>& live, Keep keep) {
    std::vector<std::pair<Component*, T*>> placed;
    std::vector<Scene> scenes;
    for (T* item : live) {
        Component* component = Detail::ComponentOfItem(item);
        if (component == nullptr || !keep(*item, *component)) {
            continue;
        }
        const GameObject& object = component->GetGameObject();
        if (component->IsDestroyed() || object.IsDestroyed() || !object.ActiveInHierarchy()) {
            continue;
        }
        if (scenes.empty()) {
            scenes = engine.Scenes().LoadedScenes(true);
        }
        const Scene scene = object.GetScene();
        if (scene.IsValid() && std::find(scenes.begin(), scenes.end(), scene) != scenes.end()) {
            placed.emplace_back(component, item);
        }
    }
    std::sort(placed.begin(), placed.end(), [&scenes](const auto& a, const auto& b) { return WalkBefore(*a.first, *b.first, scenes); });
    std::vector<T*> ordered;
    ordered.reserve(placed.size());
    for (const auto& entry : placed) {
        ordered.push_back(entry.second);
    }
    return ordered;
}

// The components of type T in a scene, lazily: for each root in order, the root and its
// descendants depth first (parents before children, children in sibling order), components in
// order on each object. Inactive objects (and everything below them) only with includeInactive.
// An invalid scene yields nothing. Walk it within one frame; objects destroyed meanwhile are
// skipped.
template <class T>
class ComponentsOfType {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;

        Iterator() = default;
        T* operator*() const noexcept { return _value; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(const Iterator& other) const noexcept { return _value == other._value; }

    private:
        friend class ComponentsOfType;
        Iterator(Scene scene, bool includeInactive) : _scene(std::move(scene)), _includeInactive(includeInactive) { Advance(); }

        bool Eligible(const GameObject& o) const { return !o.IsDestroyed() && (_includeInactive || o.ActiveInHierarchy()); }

        void Advance() {
            _value = nullptr;
            for (;;) {
                if (_current) {
                    while (_component < _current->ComponentCount()) {
                        Component& c = _current->ComponentAt(_component++);
                        if (!c.IsDestroyed()) {
                            if (T* t = Detail::ComponentCast<T>(&c)) {
                                _value = t;
                                return;
                            }
                        }
                    }
                    _stack.push_back({_current, 0});
                    _current = nullptr;
                }
                while (!_stack.empty() && !_current) {
                    auto& [object, next] = _stack.back();
                    if (!object->IsDestroyed() && next < object->ChildCount()) {
                        GameObject& child = object->GetChild(next++);
                        if (Eligible(child)) {
                            _current = &child;
                            _component = 0;
                        }
                    } else {
                        _stack.pop_back();
                    }
                }
                if (_current) {
                    continue;
                }
                if (!_scene.IsValid() || _nextRoot >= _scene.RootCount()) {
                    return;
                }
                GameObject& root = _scene.Root(_nextRoot++);
                if (Eligible(root)) {
                    _current = &root;
                    _component = 0;
                }
            }
        }

        Scene _scene;
        bool _includeInactive = false;
        size_t _nextRoot = 0;
        std::vector<std::pair<GameObject*, size_t>> _stack;
        GameObject* _current = nullptr;
        size_t _component = 0;
        T* _value = nullptr;
    };

    ComponentsOfType(Scene scene, bool includeInactive) : _scene(std::move(scene)), _includeInactive(includeInactive) {}
    Iterator begin() const { return Iterator(_scene, _includeInactive); }
    Iterator end() const { return Iterator(); }

private:
    Scene _scene;
    bool _includeInactive;
};

template <class T>
ComponentsOfType<T> FindComponentsOfType(Scene scene, bool includeInactive) {
    return ComponentsOfType<T>(std::move(scene), includeInactive);
}

// The first of FindComponentsOfType (stops walking there), or null.
template <class T>
T* FindFirstComponentOfType(Scene scene, bool includeInactive) {
    for (T* c : FindComponentsOfType<T>(std::move(scene), includeInactive)) {
        return c;
    }
    return nullptr;
}

// The first that satisfies `predicate`, or null.
template <class T, class Predicate>
T* FindFirstComponentOfType(Scene scene, Predicate&& predicate, bool includeInactive) {
    for (T* c : FindComponentsOfType<T>(std::move(scene), includeInactive)) {
        if (predicate(*c)) {
            return c;
        }
    }
    return nullptr;
}

// The first component of type T in every loaded scene (in load order, then the objects kept
// across loads), or null.
template <class T>
T* FindObjectOfType(SceneManager& scenes, bool includeInactive = false) {
    for (const Scene& scene : scenes.LoadedScenes(true)) {
        if (T* c = FindFirstComponentOfType<T>(scene, includeInactive)) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return FindObjectOfType<T>(Engine::Current().Scenes(), includeInactive);
}

// Every component of type T in every loaded scene, in the same order.
template <class T>
std::vector<T*> FindObjectsOfType(SceneManager& scenes, bool includeInactive = false) {
    std::vector<T*> result;
    for (const Scene& scene : scenes.LoadedScenes(true)) {
        for (T* c : FindComponentsOfType<T>(scene, includeInactive)) {
            result.push_back(c);
        }
    }
    return result;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return FindObjectsOfType<T>(Engine::Current().Scenes(), includeInactive);
}

} // namespace Platform
