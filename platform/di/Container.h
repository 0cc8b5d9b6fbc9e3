#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/async/Lifetime.h"
#include "platform/di/Binding.h"
#include "platform/di/Id.h"
#include "platform/di/InjectionExceptions.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace Platform {

class Engine;

template <class TConcrete, class... TContracts>
class Binder;

template <class T>
class Lazy;

// The dependency-injection container of one context.
//
// Bindings map a contract (a type, optionally with a text identifier) to one instance per
// container. Lookups that find nothing here go on to the parent container, so a child binding
// shadows its parent's. The container owns what it creates (std::shared_ptr); objects bound from
// outside are owned by whoever made them (scene components by their scene).
//
// Life: installers bind; Start() (run by the context) injects the queued existing objects, creates
// the non-lazy instances and every instance with a lifetime hook, then calls Initialize once per
// initialisable object in binding order. Dispose() calls Dispose once per disposable object in
// reverse binding order, then frees what the container created in reverse order of creation.
class Container {
public:
    explicit Container(Container* parent = nullptr);
    ~Container();

    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return _parent; }
    // Sets the container to fall back to; only before Start().
    void SetParent(Container* parent);

    // ---- Binding -------------------------------------------------------------------------
    // Bind<TContracts...>(): one binding reachable as each listed contract. With one contract
    // that is a non-abstract class it is also the concrete class (made with new unless bound
    // otherwise; scene objects never are); otherwise name it with To<T>() or FromInstance.
    template <class... TContracts>
    auto Bind();
    // The interfaces T declares (using Interfaces = InterfaceList<...>, its InjectBase's too).
    template <class T>
    Binder<T> BindInterfacesTo();
    // The same plus T itself.
    template <class T>
    Binder<T> BindInterfacesAndSelfTo();
    // T's interfaces, T and its InjectBase chain up to (not past) TBase, and TBase.
    template <class T, class TBase>
    Binder<T> BindWithParents();
    // A factory served by the custom class TCustom (which derives IFactory<R, Args...>): binds
    // Factory<R, Args...> for consumers, and TCustom as itself and its IFactory, one instance.
    template <class TCustom>
    auto BindFactory();
    // Makes a pool now (its initial instances included) and binds it as TPool under id.
    template <class TPool>
    std::shared_ptr<TPool> BindMemoryPool(std::string_view id, const typename TPool::Settings& settings);

    // ---- Resolving -----------------------------------------------------------------------
    // Resolve: the one instance bound to (T, id) here or in the nearest parent that binds it;
    // throws ResolveException naming T and id when none, or when one container binds several.
    // The pointer owns a plain object the container made or was given as a shared pointer; for a
    // scene component or an object bound by raw pointer it does not own (keep a Ref<T> there).
    template <class T>
    std::shared_ptr<T> Resolve(std::string_view id = {});
    template <class T>
    std::shared_ptr<T> TryResolve(std::string_view id = {});
    template <class T>
    T* ResolvePtr(std::string_view id = {});
    template <class T>
    T* TryResolvePtr(std::string_view id = {});
    // Every instance bound to (T, id): this container's in binding order, then the parent's.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll(std::string_view id = {});
    template <class T>
    std::vector<T*> ResolveAllPtr(std::string_view id = {});
    template <class T>
    bool HasBinding(std::string_view id = {}, bool includeParents = true) const;
    // The bindings of (T, id), this container's first, then the parents'.
    template <class T>
    std::vector<BindingInfo> BindingsOf(std::string_view id = {}) const;

    // ---- Creating and injecting ----------------------------------------------------------
    // A new T made through its InjectConstructor (or default constructor) and injected; not bound.
    template <class T>
    std::shared_ptr<T> Instantiate();
    // Runs the Construct methods of an existing object (base class first).
    template <class T>
    void Inject(T& object);
    template <class T>
    void Inject(T* object) {
        Inject(*object);
    }

    // ---- Scene -----------------------------------------------------------------------------
    // A handle sharing the lifetime of the bound scene object; throws for a binding that is not
    // a scene object (a component or a game object bound FromInstance or made on a new object).
    template <class T>
    Ref<T> ResolveRef(std::string_view id = {});
    template <class T>
    Ref<T> TryResolveRef(std::string_view id = {});
    template <class T>
    std::vector<Ref<T>> ResolveAllRefs(std::string_view id = {});

    // The scene where the container puts the objects it makes (new component objects, pool
    // groups): its own (a scene context sets it), else its parent's, else the active scene.
    void SetScene(Scene scene) { _scene = std::move(scene); }
    Scene TargetScene() const;
    // The engine of the scene world; Engine::Current() unless set.
    void SetEngine(Engine* engine) { _engine = engine; }
    Engine& GetEngine() const;
    // The same, or null when no engine is set or running (a container of plain objects).
    Engine* TryGetEngine() const;
    // A new root object in TargetScene().
    GameObject& CreateGameObject(std::string name);

    // A template instance under parent (null: a root of TargetScene()) with every component that
    // is IInjectable injected before anything of it wakes (Awake, OnEnable).
    GameObject& InstantiateTemplate(std::string_view key, GameObject* parent, InstantiateOptions options = {});
    GameObject& InstantiateTemplate(std::string_view key, GameObject* parent, const glm::vec3& position,
                                    const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    // The same, returning the root's component T.
    template <class T>
    T& InstantiateTemplate(std::string_view key, GameObject* parent, InstantiateOptions options = {});
    // A copy of an object made from a template, injected the same way.
    GameObject& CloneObject(const GameObject& original, GameObject* parent, InstantiateOptions options = {});
    // Injects every IInjectable component of the subtree (inactive ones included). Objects already
    // injected in the current start or flush pass are skipped.
    void InjectGameObject(GameObject& root);

    // ---- Life ----------------------------------------------------------------------------
    void Start();
    bool IsStarted() const { return _started; }
    bool IsDisposed() const { return _disposed; }
    // Makes bindings added after Start() take effect: injects queued objects, creates non-lazy and
    // hooked instances, initialises the new initialisable ones. Resolve and Tick call it.
    void Flush();
    void Tick();
    void LateTick();
    void Dispose();

    // ---- Used by binders and injection helpers -------------------------------------------
    struct Found {
        void* pointer = nullptr;
        Detail::Binding* binding = nullptr;
    };
    Detail::Binding& AddBinding();
    void CheckModifiable(const Detail::Binding& binding) const;
    // Single lookup; with required, throws when missing or ambiguous.
    Found FindOne(const TypeInfo* type, std::string_view id, bool required);
    template <class F>
    void FindAll(const TypeInfo* type, std::string_view id, F&& visit);
    bool Has(const TypeInfo* type, std::string_view id, bool includeParents) const;
    // Injects an existing object once per container (several bindings may share it).
    bool MarkInjected(const void* identity);
    void CheckUsable(const TypeInfo* type, std::string_view id) const;
    template <class T>
    static Ref<T> RefOf(const Found& found);
    // Cancelled once this container is disposed (Lazy<T> checks it).
    CancellationToken LifeToken() const { return _life.Token(); }
    // The creation path being followed, for error texts.
    std::string CreationPath() const;

private:
    struct Key {
        const TypeInfo* type;
        std::string_view id;
        bool operator==(const Key& other) const { return type == other.type && id == other.id; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            std::size_t h = std::hash<const void*>{}(key.type);
            if (!key.id.empty()) h ^= std::hash<std::string_view>{}(key.id) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
            return h;
        }
    };
    struct Entry {
        Detail::Binding* binding;
        Detail::CastFunction cast;
    };
    using Slot = std::vector<Entry>;

    void IndexPending() const;
    const Slot* FindSlot(const TypeInfo* type, std::string_view id) const;
    void* Materialise(Detail::Binding& binding, const Entry& entry);
    void Create(Detail::Binding& binding);
    void Process(std::size_t from);
    void ReleaseObjects();
    void InjectComponents(GameObject& root, bool once);
    void AddChild(Container* child);
    void RemoveChild(Container* child);
    [[noreturn]] void ThrowMissing(const TypeInfo* type, std::string_view id) const;
    [[noreturn]] void ThrowAmbiguous(const TypeInfo* type, std::string_view id, const Slot& slot) const;
    [[noreturn]] void ThrowCycle(const Detail::Binding& binding) const;

    Container* _parent = nullptr;
    std::vector<Container*> _children;
    std::vector<std::unique_ptr<Detail::Binding>> _bindings;
    mutable std::size_t _indexed = 0;
    std::size_t _processed = 0;
    mutable std::unordered_map<Key, Slot, KeyHash> _index;
    std::vector<const Detail::Binding*> _creating;
    std::vector<Detail::Binding*> _createdInOrder;
    std::unordered_set<const void*> _injected;
    std::unordered_set<const void*> _initialised;
    // A hook target with its binding: a scene object's hooks are skipped once it is destroyed.
    template <class T>
    struct Hooked {
        T* target;
        const Detail::Binding* binding;
        bool Gone() const { return binding->isSceneObject && !binding->sceneObject; }
        bool operator==(const T* other) const { return target == other; }
    };
    template <class T>
    static void AddHooked(std::vector<Hooked<T>>& list, T* target, const Detail::Binding& binding);

    std::vector<Hooked<IDisposable>> _disposables;
    std::vector<Hooked<ITickable>> _tickables;
    std::vector<Hooked<ILateTickable>> _lateTickables;
    std::unordered_set<const void*> _reportedTickFailures;
    Lifetime _life;
    Scene _scene;
    Engine* _engine = nullptr;
    bool _started = false;
    bool _starting = false;
    bool _flushing = false;
    bool _disposed = false;
    bool _releasePending = false;
    int _tickDepth = 0;
};

} // namespace Platform

// The templates' definitions, after the class they define: each needs the ones above it.
// clang-format off
#include "platform/di/Lazy.h"
#include "platform/di/Injector.h"
#include "platform/di/Binder.h"
#include "platform/di/Factory.h"
#include "platform/di/MemoryPool.h"
// clang-format on

namespace Platform {

template <class... TContracts>
auto Container::Bind() {
    static_assert(sizeof...(TContracts) > 0, "Bind needs at least one contract");
    Detail::Binding& binding = AddBinding();
    using First = std::tuple_element_t<0, std::tuple<TContracts...>>;
    if constexpr (sizeof...(TContracts) == 1 && std::is_class_v<First> && !std::is_abstract_v<First>) {
        Binder<First, TContracts...> binder(*this, binding);
        binder.template ApplyConcrete<First>();
        binder.template SetMakeNew<First>();
        return binder;
    } else {
        (binding.contracts.push_back(Detail::Contract{TypeOf<TContracts>(), nullptr}), ...);
        return Binder<void, TContracts...>(*this, binding);
    }
}

template <class T>
Binder<T> Container::BindInterfacesTo() {
    Detail::Binding& binding = AddBinding();
    Detail::AddInterfaceContracts<T, T>(binding.contracts);
    Binder<T> binder(*this, binding);
    binder.template SetMakeNew<T>();
    binding.concrete = TypeOf<T>();
    binding.hooks = Detail::HooksOf<T>();
    return binder;
}

template <class T>
Binder<T> Container::BindInterfacesAndSelfTo() {
    Detail::Binding& binding = AddBinding();
    Detail::AddInterfaceContracts<T, T>(binding.contracts);
    Detail::AddContract<T, T>(binding.contracts);
    Binder<T> binder(*this, binding);
    binder.template SetMakeNew<T>();
    binding.concrete = TypeOf<T>();
    binding.hooks = Detail::HooksOf<T>();
    return binder;
}

template <class T, class TBase>
Binder<T> Container::BindWithParents() {
    static_assert(std::is_base_of_v<TBase, T>, "BindWithParents: TBase must be a base of T");
    Detail::Binding& binding = AddBinding();
    Detail::AddInterfaceContracts<T, T>(binding.contracts);
    Detail::AddChainContracts<T, T, TBase>(binding.contracts);
    Detail::AddContract<T, TBase>(binding.contracts);
    Binder<T> binder(*this, binding);
    binder.template SetMakeNew<T>();
    binding.concrete = TypeOf<T>();
    binding.hooks = Detail::HooksOf<T>();
    return binder;
}

template <class TCustom>
auto Container::BindFactory() {
    using Interface = Detail::FactoryInterface<TCustom>;
    using Placeholder = Detail::FactoryPlaceholder<TCustom>;
    Bind<Placeholder>();
    return Bind<TCustom, Interface>().template To<TCustom>();
}

template <class TPool>
std::shared_ptr<TPool> Container::BindMemoryPool(std::string_view id, const typename TPool::Settings& settings) {
    std::shared_ptr<TPool> pool = Detail::Injector<TPool>::New(*this);
    pool->Setup(*this, settings);
    Bind<TPool>().WithId(id).FromInstance(pool);
    Flush();
    return pool;
}

template <class T>
std::shared_ptr<T> Container::Resolve(std::string_view id) {
    Found found = FindOne(TypeOf<T>(), id, true);
    return std::shared_ptr<T>(found.binding->owner, static_cast<T*>(found.pointer));
}

template <class T>
std::shared_ptr<T> Container::TryResolve(std::string_view id) {
    Found found = FindOne(TypeOf<T>(), id, false);
    if (!found.binding) return nullptr;
    return std::shared_ptr<T>(found.binding->owner, static_cast<T*>(found.pointer));
}

template <class T>
T* Container::ResolvePtr(std::string_view id) {
    return static_cast<T*>(FindOne(TypeOf<T>(), id, true).pointer);
}

template <class T>
T* Container::TryResolvePtr(std::string_view id) {
    return static_cast<T*>(FindOne(TypeOf<T>(), id, false).pointer);
}

template <class T>
std::vector<std::shared_ptr<T>> Container::ResolveAll(std::string_view id) {
    std::vector<std::shared_ptr<T>> result;
    FindAll(TypeOf<T>(), id, [&](void* pointer, Detail::Binding& binding) {
        result.push_back(std::shared_ptr<T>(binding.owner, static_cast<T*>(pointer)));
    });
    return result;
}

template <class T>
std::vector<T*> Container::ResolveAllPtr(std::string_view id) {
    std::vector<T*> result;
    FindAll(TypeOf<T>(), id, [&](void* pointer, Detail::Binding&) { result.push_back(static_cast<T*>(pointer)); });
    return result;
}

template <class T>
bool Container::HasBinding(std::string_view id, bool includeParents) const {
    return Has(TypeOf<T>(), id, includeParents);
}

template <class T>
std::vector<BindingInfo> Container::BindingsOf(std::string_view id) const {
    std::vector<BindingInfo> result;
    for (const Container* c = this; c; c = c->_parent) {
        c->IndexPending();
        const Slot* slot = c->FindSlot(TypeOf<T>(), id);
        if (!slot) continue;
        for (const Entry& entry : *slot) {
            BindingInfo info;
            info.concrete = entry.binding->concrete ? entry.binding->concrete->name : std::string_view{};
            info.id = entry.binding->id;
            for (const Detail::Contract& contract : entry.binding->contracts) info.contracts.push_back(contract.type->name);
            info.created = entry.binding->state == Detail::CreationState::Ready;
            info.nonLazy = entry.binding->nonLazy;
            info.container = c;
            result.push_back(std::move(info));
        }
    }
    return result;
}

template <class F>
void Container::FindAll(const TypeInfo* type, std::string_view id, F&& visit) {
    CheckUsable(type, id);
    for (Container* c = this; c; c = c->_parent) {
        c->Flush();
        c->IndexPending();
        const Slot* slot = c->FindSlot(type, id);
        if (!slot) continue;
        // Creating one instance may bind more (the slot stays put, its vector may grow): walk by
        // index over the entries present now.
        const std::size_t count = slot->size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry entry = (*slot)[i];
            void* pointer = c->Materialise(*entry.binding, entry);
            visit(pointer, *entry.binding);
        }
    }
}

template <class T>
Ref<T> Container::RefOf(const Found& found) {
    if (!found.binding) return Ref<T>();
    if (!found.binding->isSceneObject)
        throw InjectionException(found.binding->Describe() + " is not a scene object: take it as T* or std::shared_ptr<T>, not Ref<T>");
    return Ref<T>::Bind(*found.binding->sceneObject.Get(), static_cast<T*>(found.pointer));
}

template <class T>
Ref<T> Container::ResolveRef(std::string_view id) {
    return RefOf<T>(FindOne(TypeOf<T>(), id, true));
}

template <class T>
Ref<T> Container::TryResolveRef(std::string_view id) {
    return RefOf<T>(FindOne(TypeOf<T>(), id, false));
}

template <class T>
std::vector<Ref<T>> Container::ResolveAllRefs(std::string_view id) {
    std::vector<Ref<T>> result;
    FindAll(TypeOf<T>(), id, [&](void* pointer, Detail::Binding& binding) { result.push_back(RefOf<T>(Found{pointer, &binding})); });
    return result;
}

template <class T>
T& Container::InstantiateTemplate(std::string_view key, GameObject* parent, InstantiateOptions options) {
    GameObject& root = InstantiateTemplate(key, parent, std::move(options));
    if (T* component = root.GetComponent<T>()) return *component;
    throw InvalidOperationException("The template '" + std::string(key) + "' has no root component " + std::string(NameOf<T>()));
}

template <class T>
std::shared_ptr<T> Container::Instantiate() {
    Flush();
    std::shared_ptr<T> object = Detail::Injector<T>::New(*this);
    Detail::InjectObject<T>(*this, object.get());
    return object;
}

template <class T>
void Container::Inject(T& object) {
    Detail::InjectObject<T>(*this, &object);
}

} // namespace Platform
