#pragma once

// Included by Container.h; include that header, not this one.

#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// A dependency resolved on first use instead of when the holder is created, which is how two
// objects that need each other are wired: one takes the other as Lazy<T>.
// Does not own the value; reading it after its container was disposed, or after the scene object
// it names was destroyed, throws.
template <class T>
class Lazy {
public:
    Lazy() = default;
    explicit Lazy(Container& container, std::string_view id = {}) : _container(&container), _life(container.LifeToken()), _id(id) {}

    T* Get() const {
        if (_value) {
            if (_life.IsCancellationRequested()) ThrowGone();
            if (_binding->isSceneObject && !_binding->sceneObject)
                throw InjectionException("Lazy<" + std::string(NameOf<T>()) + "> read after its object was destroyed");
            return _value;
        }
        if (!_container) throw InjectionException("Lazy<" + std::string(NameOf<T>()) + "> was never injected");
        if (_life.IsCancellationRequested()) ThrowGone();
        Container::Found found = _container->FindOne(TypeOf<T>(), _id, true);
        _binding = found.binding;
        _value = static_cast<T*>(found.pointer);
        return _value;
    }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool IsValueCreated() const { return _value != nullptr; }

private:
    [[noreturn]] static void ThrowGone() {
        throw InjectionException("Lazy<" + std::string(NameOf<T>()) + "> read after its container was disposed");
    }

    Container* _container = nullptr;
    CancellationToken _life;
    std::string _id;
    mutable T* _value = nullptr;
    mutable const Detail::Binding* _binding = nullptr;
};

} // namespace Platform
