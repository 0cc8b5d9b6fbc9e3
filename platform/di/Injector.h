#pragma once

// Included by Container.h; include that header, not this one.
//
// How an object is injected, without reflection:
// - Constructor: a class whose constructor takes dependencies names its parameter list with
//       using InjectConstructor = void(std::shared_ptr<AppData>, CurrencyServant*);
//   otherwise the default constructor is used.
// - Construct methods: a public (or InjectAccess-friend) non-overloaded member named Construct;
//   its parameter types are read from the member pointer. A class whose base class also has one
//   names that base with `using InjectBase = Base;`; the base's Construct runs first. A class
//   with no Construct of its own runs the one it inherits, once.
// - Parameter forms: T* and T& (non-owning), std::shared_ptr<T>, T by value (a copy),
//   std::vector<std::shared_ptr<T>> and std::vector<T*> (every binding, see ResolveAll),
//   Lazy<T>, Ref<T> and std::vector<Ref<T>> (scene objects), std::optional<X> (empty when
//   unbound), Container& or Container* (the injecting container), and Id<"name", X> /
//   OptionalId<"name", X> to look X up under an identifier.
// - Objects whose injection must reach the most derived class through a base pointer (scene
//   components made from templates, a component found as its base class) derive IInjectable and
//   declare MG_INJECTABLE(ClassName) in each class of the hierarchy; a class that also names
//   itself (panels, windows, screens) declares both at once with MG_CLASS:
//       class SpinnerPanel final : public Panel {
//           MG_CLASS(SpinnerPanel, "Veltrane.Core");
//       };

#include <concepts>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/base/TypeName.h"

namespace Platform {

class Engine;

// Befriend this to let the container call a private Construct or constructor.
struct InjectAccess {
    template <class T>
    static constexpr bool HasConstruct() {
        return requires { &T::Construct; };
    }
    template <class T>
    static constexpr auto ConstructPointer() {
        return &T::Construct;
    }
    template <class T, class... A>
    static T* New(A&&... args) {
        return new T(std::forward<A>(args)...);
    }
    template <class T, class... A>
    static constexpr bool CanNew() {
        return requires(A && ... args) { new T(std::forward<A>(args)...); };
    }
};

// Injection that dispatches to the object's most derived class.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFrom(Container& container) = 0;
};

namespace Detail {

template <class T>
void InjectDeclared(Container& container, T* self);

} // namespace Detail

} // namespace Platform

// Declares the injection override of Self; put it first in the class body of every class of an
// IInjectable hierarchy. Leaves the access at public.
#define MG_INJECTABLE(Self) \
public:                     \
    void InjectFrom(::Platform::Container& container) override { ::Platform::Detail::InjectDeclared<Self>(container, this); }

// MG_INJECTABLE and MG_TYPE_NAME together, first in the class body; leaves the access at public.
#define MG_CLASS(Self, Namespace) MG_INJECTABLE(Self) MG_TYPE_NAME(Self, Namespace)

namespace Platform::Detail {

template <class T>
struct MemberFunction;
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...) noexcept> : MemberFunction<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};

template <class Sig>
struct FunctionArgs;
template <class R, class... A>
struct FunctionArgs<R(A...)> {
    using Args = std::tuple<A...>;
};

template <class T>
concept HasInjectBase = requires {
    typename T::InjectBase;
};
template <class T>
concept HasInjectConstructor = requires {
    typename T::InjectConstructor;
};
template <class T>
concept HasInterfaces = requires {
    typename T::Interfaces;
};

// ---- Parameter forms ---------------------------------------------------------------------

template <class T>
struct IsIdWrapper : std::false_type {};
template <FixedString N, class T>
struct IsIdWrapper<Id<N, T>> : std::true_type {
    static constexpr bool optional = false;
};
template <FixedString N, class T>
struct IsIdWrapper<OptionalId<N, T>> : std::true_type {
    static constexpr bool optional = true;
};

// Form<X>: how a value of type X is produced from a container and an identifier.
template <class T>
struct Form {
    static constexpr bool known = false;
    static T Get(Container& c, std::string_view id) { return *c.template ResolvePtr<T>(id); }
    static bool Has(Container& c, std::string_view id) { return c.template HasBinding<T>(id); }
};

// The run's services (the engine, clock, log, tweens: classes with a static Current()) are taken
// like bindings: a binding of the class wins, else the container's engine or the run's current
// instance. Game classes take them this way; the Current() slots stay the platform's own wiring.
template <class T>
concept RunService = requires {
    T::Current();
};

template <class T>
T* CurrentService(Container& c) {
    if constexpr (std::is_same_v<T, Engine>) {
        return c.TryGetEngine();
    } else if constexpr (requires {
                             { T::TryCurrent() } -> std::convertible_to<T*>;
                         }) {
        return T::TryCurrent();
    } else if constexpr (std::is_pointer_v<decltype(T::Current())>) {
        return T::Current();
    } else {
        return &T::Current();
    }
}

template <class T>
struct Form<T*> {
    using Plain = std::remove_cv_t<T>;
    static constexpr bool known = true;
    static T* Get(Container& c, std::string_view id) {
        if constexpr (std::is_same_v<Plain, Container>)
            return &c;
        else if constexpr (RunService<Plain>)
            return c.template HasBinding<Plain>(id) ? c.template ResolvePtr<Plain>(id) : CurrentService<Plain>(c);
        else
            return c.template ResolvePtr<Plain>(id);
    }
    static bool Has(Container& c, std::string_view id) {
        if constexpr (std::is_same_v<Plain, Container>)
            return true;
        else if constexpr (RunService<Plain>)
            return c.template HasBinding<Plain>(id) || CurrentService<Plain>(c) != nullptr;
        else
            return c.template HasBinding<Plain>(id);
    }
};

template <class T>
struct Form<std::shared_ptr<T>> {
    using Plain = std::remove_cv_t<T>;
    static constexpr bool known = true;
    static std::shared_ptr<T> Get(Container& c, std::string_view id) { return c.template Resolve<Plain>(id); }
    static bool Has(Container& c, std::string_view id) { return c.template HasBinding<Plain>(id); }
};

template <class T>
struct Form<std::vector<std::shared_ptr<T>>> {
    using Plain = std::remove_cv_t<T>;
    static constexpr bool known = true;
    static std::vector<std::shared_ptr<T>> Get(Container& c, std::string_view id) {
        auto all = c.template ResolveAll<Plain>(id);
        return std::vector<std::shared_ptr<T>>(all.begin(), all.end());
    }
    static bool Has(Container&, std::string_view) { return true; }
};

template <class T>
struct Form<std::vector<T*>> {
    using Plain = std::remove_cv_t<T>;
    static constexpr bool known = true;
    static std::vector<T*> Get(Container& c, std::string_view id) {
        auto all = c.template ResolveAllPtr<Plain>(id);
        return std::vector<T*>(all.begin(), all.end());
    }
    static bool Has(Container&, std::string_view) { return true; }
};

template <class T>
struct Form<Lazy<T>> {
    static constexpr bool known = true;
    static Lazy<T> Get(Container& c, std::string_view id) { return Lazy<T>(c, id); }
    static bool Has(Container& c, std::string_view id) { return c.template HasBinding<T>(id); }
};

template <class T>
struct Form<Ref<T>> {
    static constexpr bool known = true;
    static Ref<T> Get(Container& c, std::string_view id) { return c.template ResolveRef<T>(id); }
    static bool Has(Container& c, std::string_view id) { return c.template HasBinding<T>(id); }
};

template <class T>
struct Form<std::vector<Ref<T>>> {
    static constexpr bool known = true;
    static std::vector<Ref<T>> Get(Container& c, std::string_view id) { return c.template ResolveAllRefs<T>(id); }
    static bool Has(Container&, std::string_view) { return true; }
};

template <class X>
struct Form<std::optional<X>> {
    static constexpr bool known = true;
    static std::optional<X> Get(Container& c, std::string_view id) {
        if (!Form<X>::Has(c, id)) return std::nullopt;
        return Form<X>::Get(c, id);
    }
    static bool Has(Container&, std::string_view) { return true; }
};

// Param<P>: one parameter of a constructor or Construct method.
template <class P>
struct Param {
    using Plain = std::remove_cvref_t<P>;
    static constexpr bool byReference = std::is_lvalue_reference_v<P> && !IsIdWrapper<Plain>::value && !Form<Plain>::known;
    using Stored = std::conditional_t<byReference, P, Plain>;

    static Stored Get(Container& c) {
        if constexpr (IsIdWrapper<Plain>::value) {
            using X = typename Plain::ValueType;
            if constexpr (IsIdWrapper<Plain>::optional) {
                if (!Form<X>::Has(c, Plain::Identifier)) return Plain{};
            }
            return Plain{Form<X>::Get(c, Plain::Identifier)};
        } else if constexpr (byReference) {
            if constexpr (std::is_same_v<Plain, Container>) {
                return c;
            } else if constexpr (RunService<Plain>) {
                Plain* service = Form<Plain*>::Get(c, {});
                if (!service) throw InjectionException(std::string(NameOf<Plain>()) + " is neither bound nor running");
                return *service;
            } else {
                return *c.template ResolvePtr<Plain>({});
            }
        } else {
            return Form<Plain>::Get(c, {});
        }
    }
};

template <class Tuple>
struct ParamTuple;
template <class... P>
struct ParamTuple<std::tuple<P...>> {
    using Type = std::tuple<typename Param<P>::Stored...>;
    // Braced initialisation resolves the parameters left to right.
    static Type Resolve(Container& c) { return Type{Param<P>::Get(c)...}; }
};

// ---- Creating ----------------------------------------------------------------------------

template <class T>
struct Injector {
    static constexpr bool CanNew() {
        if constexpr (!std::is_class_v<T> || std::is_abstract_v<T> || std::is_base_of_v<SceneObject, T>) {
            // Scene objects belong to their scene: only the scene makes them.
            return false;
        } else if constexpr (HasInjectConstructor<T>) {
            return true;
        } else {
            return std::is_default_constructible_v<T> || InjectAccess::CanNew<T>();
        }
    }

    static std::shared_ptr<T> New(Container& c) {
        if constexpr (HasInjectConstructor<T>) {
            using Params = ParamTuple<typename FunctionArgs<typename T::InjectConstructor>::Args>;
            auto args = Params::Resolve(c);
            return std::apply(
                [](auto&&... a) -> std::shared_ptr<T> {
                    if constexpr (std::is_constructible_v<T, decltype(a)...>)
                        return std::make_shared<T>(std::forward<decltype(a)>(a)...);
                    else
                        return std::shared_ptr<T>(InjectAccess::New<T>(std::forward<decltype(a)>(a)...));
                },
                std::move(args));
        } else {
            static_assert(CanNew(), "the class needs a default constructor or an InjectConstructor declaration");
            if constexpr (std::is_default_constructible_v<T>)
                return std::make_shared<T>();
            else
                return std::shared_ptr<T>(InjectAccess::New<T>());
        }
    }
};

template <class T>
concept CanNew = Injector<T>::CanNew();

// ---- Construct methods -------------------------------------------------------------------

template <class T>
void CallConstruct(Container& c, T* object) {
    constexpr auto method = InjectAccess::ConstructPointer<T>();
    using Params = ParamTuple<typename MemberFunction<std::remove_cv_t<decltype(method)>>::Args>;
    auto args = Params::Resolve(c);
    std::apply([object](auto&&... a) { (object->*method)(std::forward<decltype(a)>(a)...); }, std::move(args));
}

// Base class's Construct first, then the class's own.
template <class T>
void InjectChain(Container& c, T* object) {
    if constexpr (InjectAccess::HasConstruct<T>()) {
        using Owner = typename MemberFunction<decltype(InjectAccess::ConstructPointer<T>())>::Class;
        if constexpr (std::is_same_v<Owner, T>) {
            if constexpr (HasInjectBase<T>) {
                using Base = typename T::InjectBase;
                static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "InjectBase must name a base class");
                InjectChain<Base>(c, static_cast<Base*>(object));
            }
            CallConstruct<T>(c, object);
        } else {
            // Construct inherited from Owner: run Owner's chain, once.
            InjectChain<Owner>(c, static_cast<Owner*>(object));
        }
    } else if constexpr (HasInjectBase<T>) {
        using Base = typename T::InjectBase;
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "InjectBase must name a base class");
        InjectChain<Base>(c, static_cast<Base*>(object));
    }
}

template <class T>
void InjectObject(Container& c, T* object) {
    if constexpr (std::is_base_of_v<IInjectable, T>)
        static_cast<IInjectable*>(object)->InjectFrom(c);
    else
        InjectChain<T>(c, object);
}

std::string NameOfDynamicType(const std::type_info& type);

template <class T>
void InjectDeclared(Container& container, T* self) {
    if (typeid(*self) != typeid(T)) {
        throw InjectionException(NameOfDynamicType(typeid(*self)) + " derives the injectable " + std::string(NameOf<T>()) +
                                 " but does not declare MG_INJECTABLE for itself");
    }
    InjectChain<T>(container, self);
}

// ---- Contract sets -----------------------------------------------------------------------

template <class TConcrete, class TContract>
void AddContract(std::vector<Contract>& contracts) {
    static_assert(std::is_base_of_v<TContract, TConcrete> || std::is_same_v<TContract, TConcrete>,
                  "a contract must be the class or one of its bases");
    const TypeInfo* type = TypeOf<TContract>();
    for (const Contract& c : contracts)
        if (c.type == type) return;
    contracts.push_back(Contract{type, &CastTo<TConcrete, TContract>});
}

template <class T, class List>
struct ListContains;
template <class T, class... Ts>
struct ListContains<T, InterfaceList<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

template <class TConcrete, class T>
void AddInterfaceContracts(std::vector<Contract>& contracts);

template <class TConcrete, class I>
void AddInterface(std::vector<Contract>& contracts) {
    AddContract<TConcrete, I>(contracts);
    if constexpr (HasInterfaces<I>) {
        if constexpr (!ListContains<I, typename I::Interfaces>::value) AddInterfaceContracts<TConcrete, I>(contracts);
    }
}

template <class TConcrete, class... Is>
void AddInterfaceList(InterfaceList<Is...>, std::vector<Contract>& contracts) {
    (AddInterface<TConcrete, Is>(contracts), ...);
}

template <class TConcrete, class T>
void AddInterfaceContracts(std::vector<Contract>& contracts) {
    if constexpr (HasInterfaces<T>) AddInterfaceList<TConcrete>(typename T::Interfaces{}, contracts);
    if constexpr (HasInjectBase<T>) AddInterfaceContracts<TConcrete, typename T::InjectBase>(contracts);
}

template <class TConcrete, class T, class TBase>
void AddChainContracts(std::vector<Contract>& contracts) {
    if constexpr (!std::is_same_v<T, TBase>) {
        AddContract<TConcrete, T>(contracts);
        if constexpr (HasInjectBase<T>) AddChainContracts<TConcrete, typename T::InjectBase, TBase>(contracts);
    }
}

} // namespace Platform::Detail
