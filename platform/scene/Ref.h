#pragma once

#include "platform/base/Exceptions.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace Platform {

// Weak handle to a GameObject or a Component (or an interface of one). Reads as gone once the
// object is destroyed or, for pooled objects, once it was spawned again (new generation).
// Copying costs one reference-count increment; checking is two loads and a compare.
// Use it on the main thread only (the count is atomic, so dropping one elsewhere is harmless).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<SceneObject, U> Ref(U* object) {
        if (object && !object->IsDestroyed() && object->HandleBlockOf()) {
            _block = Detail::HandlePtr(object->HandleBlockOf(), true);
            _generation = _block->generation;
            _ptr = object;
        }
    }

    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<SceneObject, U> Ref(U& object) : Ref(&object) {}

    // Converting copy (Ref<Derived> -> Ref<Base>).
    template <class U>
    requires std::is_convertible_v<U*, T*> &&(!std::is_same_v<U, T>)Ref(const Ref<U>& other)
        : _block(other._block), _ptr(other._ptr), _generation(other._generation) {}

    // A handle to `target` (for example an interface of a component) whose lifetime is that of
    // `owner`.
    static Ref Bind(const SceneObject& owner, T* target) {
        Ref r;
        if (target && !owner.IsDestroyed() && owner.HandleBlockOf()) {
            r._block = Detail::HandlePtr(owner.HandleBlockOf(), true);
            r._generation = r._block->generation;
            r._ptr = target;
        }
        return r;
    }

    T* Get() const noexcept { return (_block && _block->object && _block->generation == _generation) ? _ptr : nullptr; }
    bool IsAlive() const noexcept { return Get() != nullptr; }
    // Asks for the memory a later Get() reads: the block lies apart from its owner, and a loop
    // over many owners misses it for each.
    void Prefetch() const noexcept { __builtin_prefetch(_block.Get()); }
    // The same object at its current generation, empty once it is destroyed: how a pooled
    // instance takes its handles to its own parts again after its pool handed it out anew.
    Ref Renewed() const noexcept {
        Ref r;
        if (_block && _block->object) {
            r._block = _block;
            r._ptr = _ptr;
            r._generation = _block->generation;
        }
        return r;
    }
    explicit operator bool() const noexcept { return IsAlive(); }

    // Dereferencing a gone handle is a programming fault.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() noexcept {
        _block.Reset();
        _ptr = nullptr;
        _generation = 0;
    }

    // dynamic_cast to another type sharing the lifetime; empty when the cast fails or it is gone.
    template <class U>
    Ref<U> As() const {
        Ref<U> r;
        if (T* p = Get()) {
            if (U* u = dynamic_cast<U*>(p)) {
                r._block = _block;
                r._ptr = u;
                r._generation = _generation;
            }
        }
        return r;
    }

    // Two handles are equal when they name the same object in the same generation.
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return _block.Get() == other._block.Get() && _generation == other._generation &&
               static_cast<const void*>(_ptr) == static_cast<const void*>(other._ptr);
    }
    bool operator==(std::nullptr_t) const noexcept { return !IsAlive(); }

    size_t Hash() const noexcept {
        return std::hash<const void*>()(_block.Get()) ^ (static_cast<size_t>(_generation) * 0x9E3779B97F4A7C15ull);
    }

private:
    template <class>
    friend class Ref;

    T& Checked() const {
        T* p = Get();
        if (!p) {
            throw InvalidOperationException("The object behind this Ref has been destroyed or recycled");
        }
        return *p;
    }

    Detail::HandlePtr _block;
    T* _ptr = nullptr;
    uint32_t _generation = 0;
};

template <class T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

} // namespace Platform

template <class T>
struct std::hash<Platform::Ref<T>> {
    size_t operator()(const Platform::Ref<T>& r) const noexcept { return r.Hash(); }
};
