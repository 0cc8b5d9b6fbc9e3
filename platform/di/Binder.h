#pragma once

// Included by Container.h; include that header, not this one.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Platform {

// The chained second half of a bind statement. TConcrete is the class of the bound object (void
// while not yet named); TContracts are the contracts given to Bind<...>() (empty when the contract
// set came from the class's declarations, which fixes the concrete class).
//
//   container.Bind<IShopController, ShopWindowController>().To<ShopWindowController>();
//   container.BindInterfacesAndSelfTo<QualityManager>().NonLazy();
//   container.Bind<Transform>().WithId("AudioRoot").FromInstance(audioRoot);
//   container.Bind<CancellationToken>().FromValue(token);
//
// Every binding is one instance per container (AsSingle() only reads better). Instances are made
// on first request unless NonLazy(); objects with a lifetime hook are made when the container
// starts anyway.
template <class TConcrete, class... TContracts>
class Binder {
public:
    Binder(Container& container, Detail::Binding& binding) : _container(&container), _binding(&binding) {}

    Binder& WithId(std::string_view id) {
        _container->CheckModifiable(*_binding);
        _binding->id = std::string(id);
        return *this;
    }

    Binder& AsSingle() { return *this; }

    Binder& NonLazy(bool nonLazy = true) {
        _container->CheckModifiable(*_binding);
        _binding->nonLazy = nonLazy;
        return *this;
    }

    // The concrete class, made with its InjectConstructor and injected.
    template <class U>
    Binder<U, TContracts...> To() {
        static_assert(sizeof...(TContracts) > 0 || std::is_same_v<U, TConcrete>,
                      "the contract set of this binding was taken from the class; it cannot change");
        Binder<U, TContracts...> next(*_container, *_binding);
        next.template ApplyConcrete<U>();
        next.template SetMakeNew<U>();
        return next;
    }

    // An existing object shared with the container; queued for injection at start.
    template <class U>
    Binder<U, TContracts...> FromInstance(std::shared_ptr<U> instance) requires(sizeof...(TContracts) > 0) {
        Binder<U, TContracts...> next(*_container, *_binding);
        next.template ApplyConcrete<U>();
        next.SetInstance(instance.get(), std::static_pointer_cast<void>(instance));
        return next;
    }
    Binder& FromInstance(std::shared_ptr<TConcrete> instance) requires(sizeof...(TContracts) == 0) {
        SetInstance(instance.get(), std::static_pointer_cast<void>(instance));
        return *this;
    }

    // An existing object the container does not own (kept alive by whoever made it);
    // queued for injection at start.
    template <class U>
    Binder<U, TContracts...> FromInstance(U* instance) requires(sizeof...(TContracts) > 0) {
        Binder<U, TContracts...> next(*_container, *_binding);
        next.template ApplyConcrete<U>();
        next.SetInstance(instance, nullptr);
        return next;
    }
    Binder& FromInstance(TConcrete* instance) requires(sizeof...(TContracts) == 0) {
        SetInstance(instance, nullptr);
        return *this;
    }

    // A scene object by handle (it must be alive now).
    template <class U>
    Binder<U, TContracts...> FromInstance(const Ref<U>& instance) requires(sizeof...(TContracts) > 0) {
        return FromInstance(instance.Get());
    }
    template <class U>
    Binder& FromInstance(const Ref<U>& instance) requires(sizeof...(TContracts) == 0 && std::is_same_v<U, TConcrete>) {
        SetInstance(instance.Get(), nullptr);
        return *this;
    }

    // A new TConcrete component on a new root object of the container's scene, made on first
    // request (or at start with NonLazy) and injected before it wakes. The scene owns it.
    Binder& FromNewComponentOnNewGameObject(std::string objectName) requires(!std::is_void_v<TConcrete>) {
        static_assert(std::is_base_of_v<Component, TConcrete>, "FromNewComponentOnNewGameObject needs a component");
        _container->CheckModifiable(*_binding);
        _binding->queued = false;
        _binding->make = [objectName = std::move(objectName)](Container& c, Detail::Binding& b) {
            GameObject& object = c.CreateGameObject(objectName);
            ActivationHold hold = object.HoldActivation();
            try {
                TConcrete& component = object.template AddComponent<TConcrete>();
                b.object = &component;
                b.isSceneObject = true;
                b.sceneObject = Ref<SceneObject>(static_cast<SceneObject*>(&component));
                Detail::InjectObject<TConcrete>(c, &component);
            } catch (...) {
                // Still held: the half-made object never wakes.
                b.isSceneObject = false;
                b.sceneObject.Reset();
                object.Destroy();
                throw;
            }
            hold.Release();
        };
        return *this;
    }

    // A copy of a value (a token, a settings record), owned by the container.
    template <class U>
    Binder<std::decay_t<U>, TContracts...> FromValue(U&& value) requires(sizeof...(TContracts) > 0) {
        using V = std::decay_t<U>;
        auto instance = std::make_shared<V>(std::forward<U>(value));
        Binder<V, TContracts...> next(*_container, *_binding);
        next.template ApplyConcrete<V>();
        next.SetInstance(instance.get(), std::static_pointer_cast<void>(instance));
        return next;
    }

    // method(Container&) -> std::shared_ptr<U> (owned) or U* (not owned), called once, on first
    // request; the result is not injected.
    template <class F>
    auto FromMethod(F method) {
        using Result = std::invoke_result_t<F&, Container&>;
        using U = std::remove_cv_t<typename std::pointer_traits<Result>::element_type>;
        static_assert(sizeof...(TContracts) > 0 || std::is_same_v<U, TConcrete>,
                      "this binding's contract set was taken from the class; the method must return it");
        Binder<U, TContracts...> next(*_container, *_binding);
        if constexpr (sizeof...(TContracts) > 0) next.template ApplyConcrete<U>();
        _container->CheckModifiable(*_binding);
        _binding->queued = false;
        _binding->make = [method = std::move(method)](Container& c, Detail::Binding& b) mutable {
            Result made = method(c);
            if (!made) throw InjectionException("the method bound for " + b.Describe() + " returned null");
            if constexpr (std::is_pointer_v<Result>) {
                b.object = made;
            } else {
                b.object = made.get();
                b.owner = std::static_pointer_cast<void>(made);
            }
        };
        return next;
    }

    // ---- Used by the container and the scene helpers -----------------------------------
    template <class U>
    void ApplyConcrete() {
        _container->CheckModifiable(*_binding);
        if constexpr (sizeof...(TContracts) > 0) {
            _binding->contracts.clear();
            (Detail::AddContract<U, TContracts>(_binding->contracts), ...);
        }
        _binding->concrete = TypeOf<U>();
        _binding->hooks = Detail::HooksOf<U>();
    }

    template <class U>
    void SetMakeNew() {
        _container->CheckModifiable(*_binding);
        _binding->queued = false;
        if constexpr (Detail::CanNew<U>) {
            _binding->make = [](Container& c, Detail::Binding& b) {
                std::shared_ptr<U> made = Detail::Injector<U>::New(c);
                b.object = made.get();
                b.owner = std::static_pointer_cast<void>(made);
                Detail::InjectObject<U>(c, made.get());
            };
        } else {
            _binding->make = nullptr;
        }
    }

    void SetInstance(TConcrete* instance, std::shared_ptr<void> owner) {
        static_assert(!std::is_void_v<TConcrete>);
        _container->CheckModifiable(*_binding);
        if (!instance) throw InjectionException("FromInstance was given no object for " + _binding->Describe());
        _binding->make = nullptr;
        _binding->object = instance;
        _binding->owner = std::move(owner);
        _binding->isSceneObject = false;
        _binding->sceneObject.Reset();
        if constexpr (std::is_base_of_v<SceneObject, TConcrete>) {
            _binding->isSceneObject = true;
            _binding->sceneObject = Ref<SceneObject>(static_cast<SceneObject*>(instance));
        } else if constexpr (std::is_polymorphic_v<TConcrete>) {
            if (auto* sceneObject = dynamic_cast<SceneObject*>(instance)) {
                _binding->isSceneObject = true;
                _binding->sceneObject = Ref<SceneObject>(sceneObject);
            }
        }
        _binding->queued = true;
        _binding->injectExisting = [](Container& c, void* object) { Detail::InjectObject<TConcrete>(c, static_cast<TConcrete*>(object)); };
    }

    Container& GetContainer() const { return *_container; }
    Detail::Binding& GetBinding() const { return *_binding; }

private:
    Container* _container;
    Detail::Binding* _binding;
};

} // namespace Platform
