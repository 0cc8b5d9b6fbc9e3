#pragma once

#include "platform/base/Exceptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {

class Engine;
class Scene;
class GameObject;

namespace Detail {
class SceneData;

using ComponentPredicate = bool (*)(const Component&);

// dynamic_cast<T*> of a component. The cast walks the class graph (comparing type names across
// libraries) on every call, while its answer for one component class never changes; scene
// queries ask it for every component they pass, so each class's answer (the offset of its T
// part, or none) is worked out once per thread and looked up by the class's type record after.
// A small table of recent answers sits in front of the map: it needs no guard on its
// thread-local storage and no hashing, and layout passes ask it for every component they meet.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (c == nullptr) {
            return nullptr;
        }
        constexpr std::ptrdiff_t None = PTRDIFF_MIN;
        struct Recent {
            const std::type_info* type;
            std::ptrdiff_t offset;
        };
        constexpr std::size_t RecentSlots = 64;
        thread_local Recent recent[RecentSlots];
        const std::type_info* type = &typeid(*c);
        Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % RecentSlots];
        if (slot.type != type) {
            thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
            auto [entry, added] = offsets.try_emplace(type, None);
            if (added) {
                if (T* t = dynamic_cast<T*>(c)) {
                    entry->second = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
                }
            }
            slot = Recent{type, entry->second};
        }
        if (slot.offset == None) {
            return nullptr;
        }
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

template <class R>
bool IsComponentOf(const Component& c) {
    return ComponentCast<R>(&c) != nullptr;
}

template <class List>
struct RequiredTable;
template <class... Rs>
struct RequiredTable<TypeList<Rs...>> {
    static constexpr ComponentPredicate Table[] = {&IsComponentOf<Rs>...};
    static constexpr uint32_t Count = sizeof...(Rs);
};
template <>
struct RequiredTable<TypeList<>> {
    static constexpr const ComponentPredicate* Table = nullptr;
    static constexpr uint32_t Count = 0;
};
} // namespace Detail

class ActivationHold;

// A node of a scene: a name, tag, layer, active flag, a Transform, components and children in
// sibling order. Owned by its parent (or its scene, for a root); refer to it elsewhere with
// Ref<GameObject>. Create with Scene::CreateGameObject or GameObject::CreateChild.
class GameObject final : public SceneObject {
public:
    ~GameObject() override;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name);
    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
    int Layer() const noexcept { return _layer; }
    // 0..31; anything else throws ArgumentOutOfRangeException.
    void SetLayer(int layer);

    bool ActiveSelf() const noexcept { return _activeSelf; }
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    void SetActive(bool active);
    // Publishes the new ActiveInHierarchy value whenever it changes (after the components'
    // OnEnable/OnDisable on this object, before its children).
    const Subject<bool>& OnActiveChanged() { return ChangedSignal(); }

    Transform& GetTransform() const noexcept { return *_transform; }
    Engine& GetEngine() const noexcept { return *_engine; }
    // The scene the object belongs to (invalid once it is destroyed and detached).
    Scene GetScene() const;

    // Hierarchy. Children are kept in sibling order.
    GameObject* Parent() const noexcept { return _parent; }
    size_t ChildCount() const noexcept { return _children.size(); }
    GameObject& GetChild(size_t index) const;
    // A copy, safe to iterate while the hierarchy changes.
    std::vector<GameObject*> Children() const;
    // Index among the siblings (among the scene's roots for a root object).
    int SiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves the object under `parent` (null: a root of its scene), as the last child. With
    // worldPositionStays the world pose is kept, otherwise the local values. Parenting under
    // itself or a descendant throws; a destroyed object or parent leaves things as they are.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;
    GameObject& Root();
    GameObject& CreateChild(std::string name);
    // First child with the name, or a descendant by "/"-separated path; null if none.
    GameObject* FindChild(std::string_view path) const;

    // Components.
    // Adds a new T constructed from args (after the components T requires). If the object is
    // active in the hierarchy it wakes at once (Awake, OnEnable). A T derived from Transform
    // replaces the plain Transform, keeping its local pose.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object first; inactive objects (and what is below them) only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    size_t ComponentCount() const noexcept { return _components.size(); }
    Component& ComponentAt(size_t index) const;

    // Destroys the object and its subtree: they leave queries and frame phases at once; OnDisable
    // (active components) then OnDestroy (awoken ones) run inside the call, parents before children;
    // destruction tokens are cancelled and destroyed signals published; the object leaves its
    // parent when the call returns and is freed at the end of the frame. A second call does
    // nothing.
    void Destroy();
    // Destroys the children, first to last.
    void DestroyAllChildren();

    // See ActivationHold.
    ActivationHold HoldActivation();

    // Moves this object, its components and its subtree to a new generation: every Ref taken
    // before reads as gone. Pools call it when they hand an instance out again.
    void RenewGeneration();

    // The template key this object was instantiated from (empty if none).
    const std::string& TemplateKey() const noexcept { return _templateKey; }

    // Visits this object and its descendants depth first (parents first); `visit` returns false
    // to stop. Destroyed objects are skipped, inactive ones (with their subtree) unless asked.
    template <class F>
    bool Visit(F&& visit, bool includeInactive) const;
    // Visit(visit, false) narrowed to the objects stamped `stamp` (SetWalkStamp): a walk to a few
    // marked objects through their marked parents, past the subtrees that hold none.
    template <class F>
    void VisitStamped(uint64_t stamp, F&& visit) const;

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class PrefabRegistry;
    friend class Transform;
    friend class Component;
    friend class ActivationHold;
    friend class Detail::Lifecycle;
    friend class Detail::SceneData;

    GameObject(Engine& engine, Detail::SceneData* scene, std::string name);
    // Makes an object under `parent` (or as the last root of `scene`) and brings it to life,
    // unless `held` (then an ActivationHold is adopted by the caller through AdoptHold).
    static GameObject& Create(Engine& engine, Detail::SceneData* scene, GameObject* parent, std::string name, bool held);

    template <class... Rs>
    void AddRequired(TypeList<Rs...>*) {
        (EnsureComponent<Rs>(), ...);
    }
    template <class R>
    void EnsureComponent() {
        if (!GetComponent<R>()) {
            AddComponent<R>();
        }
    }
    void ThrowIfDestroyed(const char* operation) const;
    // Tells the components (a renderer keeps a copy of both).
    void NameOrLayerChanged();
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    const std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    void SetSceneRecursive(Detail::SceneData* scene);

    Engine* _engine;
    Detail::SceneData* _scene;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::string _name;
    std::string _tag = "Untagged";
    std::string _templateKey;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    int _layer = 0;
    int _holds = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    // The structure versions at which it last became active and inactive in the hierarchy (0:
    // never).
    uint64_t _activatedAt = 0;
    uint64_t _deactivatedAt = 0;
    // The structure version at which it was last moved while inactive in the hierarchy, having
    // been met by the walk before (0: never): it changes the order only if it comes back before
    // the next walk.
    uint64_t _movedAwayAt = 0;
};

// While alive, the held object and its subtree count as inactive in the hierarchy (no Awake,
// no OnEnable); releasing it activates them as their active flags say. Used to build a template
// or a pooled instance completely - and let a container inject it - before anything wakes.
class [[nodiscard]] ActivationHold {
public:
    ActivationHold() = default;
    ActivationHold(ActivationHold&& other) noexcept;
    ActivationHold& operator=(ActivationHold&& other) noexcept;
    ActivationHold(const ActivationHold&) = delete;
    ActivationHold& operator=(const ActivationHold&) = delete;
    ~ActivationHold();
    void Release();

private:
    friend class GameObject;
    friend class PrefabRegistry;
    explicit ActivationHold(GameObject& object);
    struct Adopt {};
    // Takes over a hold already counted on the object.
    ActivationHold(GameObject& object, Adopt) : _object(object) {}
    Ref<GameObject> _object;
};

// ---- templates ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    ThrowIfDestroyed("AddComponent");
    if constexpr (std::is_base_of_v<Transform, T>) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        ReplaceTransform(std::move(component));
        return result;
    } else {
        if constexpr (requires { typename T::RequiredComponents; }) {
            AddRequired(static_cast<typename T::RequiredComponents*>(nullptr));
        }
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        if constexpr (requires { typename T::RequiredComponents; }) {
            using Table = Detail::RequiredTable<typename T::RequiredComponents>;
            result._requires = Table::Table;
            result._requiresCount = Table::Count;
        }
        Attach(std::move(component));
        return result;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return _transform;
    } else {
        for (const auto& c : _components) {
            if (!c->IsDestroyed()) {
                if (T* p = Detail::ComponentCast<T>(c.get())) {
                    return p;
                }
            }
        }
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : _components) {
        if (!c->IsDestroyed()) {
            if (T* p = Detail::ComponentCast<T>(c.get())) {
                result.push_back(p);
            }
        }
    }
    return result;
}

template <class F>
bool GameObject::Visit(F&& visit, bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !_activeInHierarchy)) {
        return true;
    }
    if (!visit(const_cast<GameObject&>(*this))) {
        return false;
    }
    // By index: a visitor may add children; those added are visited too.
    for (size_t i = 0; i < _children.size(); ++i) {
        if (!_children[i]->Visit(visit, includeInactive)) {
            return false;
        }
    }
    return true;
}

template <class F>
void GameObject::VisitStamped(uint64_t stamp, F&& visit) const {
    if (WalkStamp() != stamp || IsDestroyed() || !_activeInHierarchy) {
        return;
    }
    visit(const_cast<GameObject&>(*this));
    for (size_t i = 0; i < _children.size(); ++i) {
        _children[i]->VisitStamped(stamp, visit);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    Visit(
        [&found](GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    Visit(
        [&result](GameObject& o) {
            for (const auto& c : o._components) {
                if (!c->IsDestroyed()) {
                    if (T* p = Detail::ComponentCast<T>(c.get())) {
                        result.push_back(p);
                    }
                }
            }
            return true;
        },
        includeInactive);
    return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->_parent) {
        if (o->IsDestroyed() || (!includeInactive && !o->_activeInHierarchy)) {
            continue;
        }
        if (T* p = o->GetComponent<T>()) {
            return p;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return GetGameObject().GetComponent<T>();
}

} // namespace Platform
