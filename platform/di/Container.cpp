/*
 * Runs a container's life: bindings are added, indexed by contract and identifier, turned into
 * objects on demand or in a start pass, ticked, then disposed and released. A lookup climbs from
 * the container it was called on through its parents, and the container that owns the matching
 * binding makes the object. Start processes the bindings present, and Flush later processes those
 * added since, so resolving, injecting and ticking call it first. The binding list, the index and
 * the creation stack are shared by these steps, and two counters, _indexed and _processed, record
 * how far each has got. Disposal runs the hooks first and frees the objects afterwards, waiting
 * for a running tick to end.
 */
#include "platform/di/Container.h"

#include <algorithm>
#include <exception>

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace Platform {

namespace Detail {

// The concrete class is preferred to the first contract, which stands in while a bind statement
// names no class yet. A class Foo bound with id "x" reads as: Foo (id "x").
std::string Binding::Describe() const {
    std::string text;
    if (concrete)
        text = std::string(concrete->name);
    else if (!contracts.empty())
        text = std::string(contracts.front().type->name);
    else
        text = "(empty binding)";
    if (!id.empty()) text += " (id \"" + id + "\")";
    return text;
}

std::string NameOfDynamicType(const std::type_info& type) { return Demangle(type.name()); }

} // namespace Detail

namespace {

std::string Quoted(std::string_view type, std::string_view id) {
    std::string text(type);
    if (!id.empty()) {
        text += " with id \"";
        text += id;
        text += '"';
    }
    return text;
}

void LogFailure(std::string_view what, const std::type_info& type, std::exception_ptr error) {
    Log::Error(std::string(what) + " of " + Detail::NameOfDynamicType(type) + " failed: " + Describe(error));
}

} // namespace

// Keeps one entry per target, so an object bound several times is ticked or disposed once. An
// entry that is gone does not block a new one, because its address may now belong to another
// object.
template <class T>
void Container::AddHooked(std::vector<Hooked<T>>& list, T* target, const Detail::Binding& binding) {
    for (const Hooked<T>& item : list)
        if (item.target == target && !item.Gone()) return;
    list.push_back(Hooked<T>{target, &binding});
}

Container::Container(Container* parent) {
    if (parent) SetParent(parent);
}

// Children may outlive their parent, so their back pointers are cleared after they have been
// disposed. Leaving the parent's list keeps its own Dispose from reaching a destroyed child.
Container::~Container() {
    Dispose();
    for (Container* child : _children) child->_parent = nullptr;
    if (_parent) _parent->RemoveChild(this);
}

void Container::SetParent(Container* parent) {
    // Objects made during or after start were resolved through the current chain of parents, so
    // the chain is fixed from then on.
    if (_started || _starting) throw InjectionException("the parent of a container cannot change once it has started");
    // Walks up from the proposed parent. If C is a child of P, P.SetParent(&C) visits C, then P,
    // and throws. Both checks run before any link changes, so a refusal leaves the tree as it was.
    for (Container* c = parent; c; c = c->_parent)
        if (c == this) throw InjectionException("a container cannot be its own ancestor");
    if (_parent) _parent->RemoveChild(this);
    _parent = parent;
    if (_parent) _parent->AddChild(this);
}

void Container::AddChild(Container* child) { _children.push_back(child); }

void Container::RemoveChild(Container* child) { _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end()); }

Detail::Binding& Container::AddBinding() {
    if (_disposed) throw InjectionException("binding into a disposed container");
    auto binding = std::make_unique<Detail::Binding>();
    binding->order = _bindings.size();
    // Each binding has its own allocation, so the returned reference and the pointers held by the
    // index, the hook lists and the creation stack stay valid while the vector grows.
    _bindings.push_back(std::move(binding));
    return *_bindings.back();
}

// The index has already taken the contracts and the identifier of an indexed binding, so a later
// edit would not reach lookups.
void Container::CheckModifiable(const Detail::Binding& binding) const {
    if (binding.indexed || binding.processed)
        throw InjectionException("the binding of " + binding.Describe() +
                                 " was changed after it was used; finish a bind statement before resolving");
}

// Handles only bindings added since the last call. With 5 bindings and _indexed at 3, it indexes
// numbers 3 and 4. Contracts without a cast are indexed too, and Materialise rejects them.
void Container::IndexPending() const {
    while (_indexed < _bindings.size()) {
        Detail::Binding& binding = *_bindings[_indexed++];
        binding.indexed = true;
        for (const Detail::Contract& contract : binding.contracts)
            _index[Key{contract.type, binding.id}].push_back(Entry{&binding, contract.cast});
    }
}

const Container::Slot* Container::FindSlot(const TypeInfo* type, std::string_view id) const {
    auto it = _index.find(Key{type, id});
    return it == _index.end() || it->second.empty() ? nullptr : &it->second;
}

void Container::CheckUsable(const TypeInfo* type, std::string_view id) const {
    if (_disposed) throw InjectionException("resolving " + Quoted(type->name, id) + " from a disposed container");
}

// The nearest container with a match wins and hides its parents' bindings. Several matches at that
// level are an error, not a reason to look further up. When nothing matches, an optional request
// gets an empty Found.
Container::Found Container::FindOne(const TypeInfo* type, std::string_view id, bool required) {
    CheckUsable(type, id);
    for (Container* c = this; c; c = c->_parent) {
        if (c->_started && c->_processed < c->_bindings.size()) c->Flush();
        if (c->_indexed < c->_bindings.size()) c->IndexPending();
        const Slot* slot = c->FindSlot(type, id);
        if (!slot) continue;
        if (slot->size() > 1) c->ThrowAmbiguous(type, id, *slot);
        // Copied out because making the object may index more bindings into the same slot and move
        // its entries.
        const Entry entry = slot->front();
        // Called on c, not on this: the object is made by the container holding the binding, so a
        // parent's object gets its dependencies from the parent and does not see the child's
        // bindings.
        return Found{c->Materialise(*entry.binding, entry), entry.binding};
    }
    if (required) ThrowMissing(type, id);
    return Found{};
}

bool Container::Has(const TypeInfo* type, std::string_view id, bool includeParents) const {
    for (const Container* c = this; c; c = includeParents ? c->_parent : nullptr) {
        // Creates nothing, but indexing freezes the pending bindings: CheckModifiable rejects
        // changes to them after this question.
        c->IndexPending();
        if (c->FindSlot(type, id)) return true;
    }
    return false;
}

void* Container::Materialise(Detail::Binding& binding, const Entry& entry) {
    if (!entry.cast)
        throw InjectionException("the binding of " + binding.Describe() +
                                 " names no concrete class: add To<T>(), FromInstance or FromMethod");
    // Only the first request gets here with a binding that is not ready; later ones reuse its
    // object, which gives one instance per binding.
    if (binding.state != Detail::CreationState::Ready) Create(binding);
    if (binding.isSceneObject && !binding.sceneObject)
        throw InjectionException("the object bound to " + binding.Describe() + " has been destroyed");
    // The cast turns the erased concrete pointer into the contract's address, which can differ
    // from it under multiple inheritance.
    return entry.cast(binding.object);
}

// Moves a binding from Pending through Creating to Ready. A queued binding already has its object
// and is only injected, while any other is built by its make function. A failure returns it to
// Pending and rethrows, so a later request can try again.
void Container::Create(Detail::Binding& binding) {
    if (_disposed) throw InjectionException("creating " + binding.Describe() + " in a disposed container");
    // Coming back to a binding still being created means that its own dependencies asked for it.
    if (binding.state == Detail::CreationState::Creating) ThrowCycle(binding);
    if (!binding.queued && !binding.make)
        throw InjectionException(binding.Describe() + " cannot be made by the container: give it a default constructor or an "
                                                      "InjectConstructor, or bind it FromInstance or FromMethod");

    binding.state = Detail::CreationState::Creating;
    _creating.push_back(&binding);
    const void* marked = nullptr;
    try {
        if (binding.queued) {
            const void* identity = binding.hooks.identity ? binding.hooks.identity(binding.object) : binding.object;
            // A second binding of the same object finds the mark and skips injection. Its marked
            // pointer stays null, so its rollback cannot erase a mark set by the first.
            if (MarkInjected(identity)) {
                marked = identity;
                binding.injectExisting(*this, binding.object);
            }
        } else {
            binding.make(*this, binding);
        }
    } catch (...) {
        _creating.pop_back();
        binding.state = Detail::CreationState::Pending;
        if (marked) _injected.erase(marked);
        // A queued binding keeps its object after a failure, since the object existed before the
        // attempt.
        if (!binding.queued) {
            binding.object = nullptr;
            binding.owner.reset();
        }
        throw;
    }
    _creating.pop_back();
    binding.state = Detail::CreationState::Ready;
    // Recorded on completion, so dependencies come first. If A needs B, the list reads B, A, and
    // ReleaseObjects, walking backwards, lets go of A before B.
    if (!binding.queued) _createdInOrder.push_back(&binding);
}

bool Container::MarkInjected(const void* identity) { return _injected.insert(identity).second; }

std::string Container::CreationPath() const {
    std::string path;
    for (const Detail::Binding* b : _creating) {
        if (!path.empty()) path += " -> ";
        path += b->Describe();
    }
    return path;
}

void Container::ThrowMissing(const TypeInfo* type, std::string_view id) const {
    std::string message = "No binding for " + Quoted(type->name, id) + " in this context or its parents";
    if (!_creating.empty()) message += " (needed while creating " + CreationPath() + ")";
    throw ResolveException(message, std::string(type->name), std::string(id));
}

void Container::ThrowAmbiguous(const TypeInfo* type, std::string_view id, const Slot& slot) const {
    std::string message = std::to_string(slot.size()) + " bindings for " + Quoted(type->name, id) + " where one was expected:";
    for (std::size_t i = 0; i < slot.size(); ++i) message += (i ? ", " : " ") + slot[i].binding->Describe();
    message += "; resolve them as a list or give them identifiers";
    throw ResolveException(message, std::string(type->name), std::string(id));
}

void Container::ThrowCycle(const Detail::Binding& binding) const {
    std::vector<std::string> chain;
    // Bindings ahead of the repeated one merely led to the cycle and are left out. With A, B, C on
    // the stack and B requested again, the chain is B -> C -> B.
    auto start = std::find(_creating.begin(), _creating.end(), &binding);
    for (auto it = start; it != _creating.end(); ++it) chain.push_back((*it)->Describe());
    chain.push_back(binding.Describe());
    std::string message = "Circular dependency: ";
    for (std::size_t i = 0; i < chain.size(); ++i) message += (i ? " -> " : "") + chain[i];
    message += "; take one side as Lazy<T>";
    throw CircularDependencyException(message, std::move(chain));
}

void Container::Start() {
    if (_started || _starting) throw InjectionException("the container has already started");
    if (_disposed) throw InjectionException("starting a disposed container");
    _starting = true;
    try {
        Process(0);
    } catch (...) {
        // _started stays false after a failure, so Flush keeps doing nothing.
        _starting = false;
        throw;
    }
    _starting = false;
    _started = true;
}

void Container::Flush() {
    // The _flushing test stops a resolve made inside a pass from starting a nested one; the
    // running pass picks up new bindings itself.
    if (!_started || _flushing || _disposed) return;
    if (_processed >= _bindings.size()) return;
    Process(_processed);
}

// Works in two phases: it creates objects and registers their hooks, then calls Initialize. Every
// object the pass creates therefore exists before the first Initialize runs.
void Container::Process(std::size_t from) {
    _flushing = true;
    // Clears the flag on a throw as well; left set, it would make every later Flush return at
    // once.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_flushing};

    std::vector<std::pair<IInitializable*, const Detail::Binding*>> initialise;
    // Bindings made while creating are taken in the same pass: walk by index, re-reading the size.
    for (std::size_t i = from; i < _bindings.size(); ++i) {
        Detail::Binding& binding = *_bindings[i];
        IndexPending();
        for (const Detail::Contract& contract : binding.contracts)
            if (!contract.cast)
                throw InjectionException("the binding of " + binding.Describe() +
                                         " names no concrete class: add To<T>(), FromInstance or FromMethod");
        // Bindings that are queued, non-lazy or hooked are created now. The rest stay Pending
        // until someone resolves them.
        if (binding.state != Detail::CreationState::Ready && (binding.queued || binding.nonLazy || binding.hooks.Any())) Create(binding);
        if (binding.state == Detail::CreationState::Ready && binding.hooks.Any()) {
            const Detail::Hooks& hooks = binding.hooks;
            if (hooks.initializable) {
                IInitializable* target = hooks.initializable(binding.object);
                if (_initialised.insert(target).second) initialise.emplace_back(target, &binding);
            }
            if (hooks.disposable) AddHooked(_disposables, hooks.disposable(binding.object), binding);
            if (hooks.tickable) AddHooked(_tickables, hooks.tickable(binding.object), binding);
            if (hooks.lateTickable) AddHooked(_lateTickables, hooks.lateTickable(binding.object), binding);
        }
        binding.processed = true;
        // Advanced per binding, so a throw at index 3 leaves _processed at 3 and the next Flush
        // resumes there. Dispose also starts from it to find objects whose hooks were not
        // registered.
        _processed = i + 1;
    }
    // Several bindings of one existing object are injected and initialised once per pass.
    // Addresses are forgotten afterwards: a freed object's address may come back as another's.
    _injected.clear();
    _initialised.clear();
    for (auto [target, binding] : initialise) {
        // An Initialize may dispose the container or destroy a scene object still waiting its
        // turn, so both are checked before each call.
        if (_disposed) break;
        if (binding->isSceneObject && !binding->sceneObject) continue;
        target->Initialize();
    }
}

Scene Container::TargetScene() const {
    for (const Container* c = this; c; c = c->_parent)
        if (c->_scene.IsValid()) return c->_scene;
    // The active scene may itself be invalid, which is why CreateGameObject tests the result.
    return GetEngine().Scenes().GetActiveScene();
}

Engine& Container::GetEngine() const {
    for (const Container* c = this; c; c = c->_parent)
        if (c->_engine) return *c->_engine;
    return Engine::Current();
}

Engine* Container::TryGetEngine() const {
    for (const Container* c = this; c; c = c->_parent)
        if (c->_engine) return c->_engine;
    return Engine::TryCurrent();
}

GameObject& Container::CreateGameObject(std::string name) {
    Scene scene = TargetScene();
    if (!scene.IsValid()) throw InvalidOperationException("the container has no scene to create \"" + name + "\" in");
    return scene.CreateGameObject(std::move(name));
}

GameObject& Container::InstantiateTemplate(std::string_view key, GameObject* parent, InstantiateOptions options) {
    auto beforeActivate = std::move(options.beforeActivate);
    // Injection runs before the caller's own hook, and both run before the instance activates, so
    // its components have their dependencies when they first wake.
    options.beforeActivate = [this, beforeActivate](GameObject& root) {
        InjectComponents(root, false);
        if (beforeActivate) beforeActivate(root);
    };
    if (parent) return GetEngine().Prefabs().Instantiate(key, parent, options);
    return GetEngine().Prefabs().Instantiate(key, TargetScene(), options);
}

GameObject& Container::InstantiateTemplate(std::string_view key, GameObject* parent, const glm::vec3& position, const glm::quat& rotation) {
    InstantiateOptions options;
    options.position = position;
    options.rotation = rotation;
    return InstantiateTemplate(key, parent, std::move(options));
}

GameObject& Container::CloneObject(const GameObject& original, GameObject* parent, InstantiateOptions options) {
    auto beforeActivate = std::move(options.beforeActivate);
    options.beforeActivate = [this, beforeActivate](GameObject& root) {
        InjectComponents(root, false);
        if (beforeActivate) beforeActivate(root);
    };
    return GetEngine().Prefabs().Clone(original, parent, options);
}

void Container::InjectGameObject(GameObject& root) {
    InjectComponents(root, true);
    // Before start the marks keep the start pass from injecting these objects again.
    if (_started && !_flushing) _injected.clear();
}

// With once set, marked objects are skipped and new ones marked. Without it, marks are neither
// read nor written, which suits instances that have just been made.
void Container::InjectComponents(GameObject& root, bool once) {
    CheckUsable(TypeOf<GameObject>(), {});
    Flush();
    root.Visit(
        [&](GameObject& object) {
            // By index: a Construct may add components.
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                Component& component = object.ComponentAt(i);
                if (component.IsDestroyed()) continue;
                auto* injectable = dynamic_cast<IInjectable*>(&component);
                if (!injectable) continue;
                const void* identity = dynamic_cast<const void*>(&component);
                // Marked before the call, so an injection that leads back to the same component
                // does not inject it twice.
                if (once && !MarkInjected(identity)) continue;
                try {
                    injectable->InjectFrom(*this);
                } catch (...) {
                    if (once) _injected.erase(identity);
                    throw;
                }
            }
            return true;
        },
        true);
}

void Container::Tick() {
    if (_disposed) return;
    Flush();
    // Raised after Flush, which may throw, so that a failed flush cannot leave the depth above
    // zero.
    ++_tickDepth;
    // Targets added during this tick wait for the next one. The loop goes by index because such
    // additions can reallocate the list.
    const std::size_t count = _tickables.size();
    for (std::size_t i = 0; i < count && !_disposed; ++i) {
        if (_tickables[i].Gone()) continue;
        ITickable* target = _tickables[i].target;
        try {
            target->Tick();
        } catch (...) {
            // A target that keeps throwing is logged once but still ticked on later calls, and the
            // others are unaffected.
            if (_reportedTickFailures.insert(target).second) LogFailure("Tick", typeid(*target), std::current_exception());
        }
    }
    // Only the outermost tick releases. If a target disposes the container, the loop ends, the
    // depth drops from 1 to 0 and the objects are freed here, after the target's Tick has
    // returned.
    if (--_tickDepth == 0 && _releasePending) ReleaseObjects();
}

void Container::LateTick() {
    if (_disposed) return;
    Flush();
    ++_tickDepth;
    const std::size_t count = _lateTickables.size();
    for (std::size_t i = 0; i < count && !_disposed; ++i) {
        if (_lateTickables[i].Gone()) continue;
        ILateTickable* target = _lateTickables[i].target;
        try {
            target->LateTick();
        } catch (...) {
            if (_reportedTickFailures.insert(target).second) LogFailure("LateTick", typeid(*target), std::current_exception());
        }
    }
    if (--_tickDepth == 0 && _releasePending) ReleaseObjects();
}

void Container::Dispose() {
    if (_disposed) return;
    // Set before anything else, so a nested Dispose returns at once and the objects being disposed
    // can no longer resolve from this container or bind into it.
    _disposed = true;
    // Children use this container's objects: they go first, the newest first.
    std::vector<Container*> children = _children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Dispose();
    // Objects of bindings not yet flushed still get their Dispose.
    for (std::size_t i = _processed; i < _bindings.size(); ++i) {
        Detail::Binding& binding = *_bindings[i];
        if (!binding.hooks.disposable || !binding.object) continue;
        // A queued object exists before it is injected, so it is disposed even if its binding
        // never became ready.
        if (binding.state != Detail::CreationState::Ready && !binding.queued) continue;
        AddHooked(_disposables, binding.hooks.disposable(binding.object), binding);
    }
    // Runs against the order of registration. A throwing Dispose is logged and the remaining ones
    // still run.
    for (auto it = _disposables.rbegin(); it != _disposables.rend(); ++it) {
        if (it->Gone()) continue;
        IDisposable* target = it->target;
        try {
            target->Dispose();
        } catch (...) {
            LogFailure("Dispose", typeid(*target), std::current_exception());
        }
    }
    _life.End();
    // Inside a tick, the object whose method is running may belong to this container, so freeing
    // it waits.
    if (_tickDepth > 0)
        _releasePending = true;
    else
        ReleaseObjects();
}

void Container::ReleaseObjects() {
    _releasePending = false;
    _disposables.clear();
    _tickables.clear();
    _lateTickables.clear();
    // What the container made, newest first: an object goes before the objects it was made from.
    std::vector<Detail::Binding*> created;
    created.swap(_createdInOrder);
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        std::shared_ptr<void> owner = std::move((*it)->owner);
        (*it)->object = nullptr;
        (*it)->state = Detail::CreationState::Pending;
        // The binding is already blank when the destructor runs. An object that is also held
        // elsewhere survives this reset.
        owner.reset();
    }
    // Drops owners held by bindings that were not in the created list, such as queued ones. For
    // those emptied above this does nothing.
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) {
        std::shared_ptr<void> owner = std::move((*it)->owner);
        owner.reset();
    }
}

} // namespace Platform
