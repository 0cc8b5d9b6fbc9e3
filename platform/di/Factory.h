#pragma once

// Included by Container.h; include that header, not this one.

#include <utility>

namespace Platform {

// The custom factory class behind a factory binding: it makes the objects (usually from its own
// pools) and may take injection like any bound class.
//   class BulletsFactory : public IFactory<Bullet*, BulletType, glm::vec3> { ... };
template <class TResult, class... TArgs>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual TResult Create(TArgs... args) = 0;
};

// What consumers of a factory binding take: Create forwards to the bound custom factory, which is
// looked up on first use (so a factory may depend on its consumers).
//   container.BindFactory<BulletsFactory>();
//   void Construct(Factory<Bullet*, BulletType, glm::vec3>* bullets);
template <class TResult, class... TArgs>
class Factory {
public:
    using InjectConstructor = void(Lazy<IFactory<TResult, TArgs...>>);
    explicit Factory(Lazy<IFactory<TResult, TArgs...>> implementation) : _implementation(std::move(implementation)) {}

    TResult Create(TArgs... args) { return _implementation->Create(std::forward<TArgs>(args)...); }

private:
    Lazy<IFactory<TResult, TArgs...>> _implementation;
};

namespace Detail {

template <class TResult, class... TArgs>
IFactory<TResult, TArgs...>* FactoryInterfaceOf(IFactory<TResult, TArgs...>*);
template <class TResult, class... TArgs>
Factory<TResult, TArgs...>* FactoryPlaceholderOf(IFactory<TResult, TArgs...>*);

template <class TCustom>
using FactoryInterface = std::remove_pointer_t<decltype(FactoryInterfaceOf(static_cast<TCustom*>(nullptr)))>;
template <class TCustom>
using FactoryPlaceholder = std::remove_pointer_t<decltype(FactoryPlaceholderOf(static_cast<TCustom*>(nullptr)))>;

} // namespace Detail

} // namespace Platform
