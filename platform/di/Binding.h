#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/scene/Ref.h"

namespace Platform {

class Container;

namespace Detail {

// Converts the bound object (erased pointer to the concrete class) into a pointer to one of its
// contracts. Made per contract when the concrete class is known, so multiple inheritance adjusts
// the pointer correctly.
using CastFunction = void* (*)(void*);

template <class TConcrete, class TContract>
void* CastTo(void* object) {
    return static_cast<TContract*>(static_cast<TConcrete*>(object));
}

struct Contract {
    const TypeInfo* type = nullptr;
    CastFunction cast = nullptr;
};

enum class CreationState : std::uint8_t { Pending, Creating, Ready };

// The per-frame and lifetime hooks of a concrete class, found at compile time.
struct Hooks {
    IInitializable* (*initializable)(void*) = nullptr;
    IDisposable* (*disposable)(void*) = nullptr;
    ITickable* (*tickable)(void*) = nullptr;
    ILateTickable* (*lateTickable)(void*) = nullptr;
    // Address of the whole object (several bindings of one object share it).
    const void* (*identity)(void*) = nullptr;

    bool Any() const { return initializable || disposable || tickable || lateTickable; }
};

template <class T>
Hooks HooksOf() {
    Hooks hooks;
    if constexpr (std::is_base_of_v<IInitializable, T>)
        hooks.initializable = [](void* p) { return static_cast<IInitializable*>(static_cast<T*>(p)); };
    if constexpr (std::is_base_of_v<IDisposable, T>)
        hooks.disposable = [](void* p) { return static_cast<IDisposable*>(static_cast<T*>(p)); };
    if constexpr (std::is_base_of_v<ITickable, T>) hooks.tickable = [](void* p) { return static_cast<ITickable*>(static_cast<T*>(p)); };
    if constexpr (std::is_base_of_v<ILateTickable, T>)
        hooks.lateTickable = [](void* p) { return static_cast<ILateTickable*>(static_cast<T*>(p)); };
    hooks.identity = [](void* p) -> const void* {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(static_cast<T*>(p));
        else
            return p;
    };
    return hooks;
}

// One bind statement: a contract set, an optional identifier and one instance per container.
struct Binding {
    std::vector<Contract> contracts;
    std::string id;
    const TypeInfo* concrete = nullptr;
    std::size_t order = 0;

    // Makes the instance (and injects it): sets object and owner.
    std::function<void(Container&, Binding&)> make;
    // For existing objects queued for injection.
    void (*injectExisting)(Container&, void*) = nullptr;
    // The scene object behind a bound component (its own or its owner's lifetime): resolving it
    // once it is destroyed is a fault, and Ref<T> parameters share its lifetime.
    Ref<SceneObject> sceneObject;
    bool isSceneObject = false;

    Hooks hooks;
    bool nonLazy = false;
    bool queued = false;
    bool indexed = false;
    bool processed = false;
    CreationState state = CreationState::Pending;

    void* object = nullptr;
    std::shared_ptr<void> owner;

    std::string Describe() const;
};

} // namespace Detail

// What BindingsOf reports about one binding.
struct BindingInfo {
    std::string_view concrete;
    std::string_view id;
    std::vector<std::string_view> contracts;
    bool created = false;
    bool nonLazy = false;
    const Container* container = nullptr;
};

} // namespace Platform
