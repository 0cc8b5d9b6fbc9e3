#pragma once

#include "core/startup/ServantState.h"
#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {
class Scheduler;
}

namespace Veltrane::Core {

class Servant;

// What start-up needs to know about a servant class: its name (for logs) and the classes it waits
// for. Built once per class from its declarations (see ServantTraitsOf).
struct ServantTraits {
    // Tells whether a servant is an instance of one waited-for class.
    using Matcher = bool (*)(const Servant&);

    std::string_view name;
    std::vector<Matcher> dependsOn;
};

namespace Detail {

template <class T>
concept DeclaresDependsOn = requires {
    typename T::DependsOn;
};
template <class T>
concept DeclaresInjectBase = requires {
    typename T::InjectBase;
};

template <class Target>
bool IsInstanceOf(const Servant& servant) {
    // A waited-for class need not be a servant (nothing then matches).
    return dynamic_cast<const Target*>(&servant) != nullptr;
}

inline void AddMatcher(ServantTraits::Matcher matcher, std::vector<ServantTraits::Matcher>& out) {
    for (ServantTraits::Matcher existing : out) {
        if (existing == matcher) {
            return;
        }
    }
    out.push_back(matcher);
}

template <class... Ts>
void AddMatchers(Platform::TypeList<Ts...>*, std::vector<ServantTraits::Matcher>& out) {
    (AddMatcher(&IsInstanceOf<Ts>, out), ...);
    (void)out;
}

// T's own list, then the lists of its InjectBase chain (a base servant's waits hold for its
// subclasses too).
template <class T>
void CollectDependsOn(std::vector<ServantTraits::Matcher>& out) {
    if constexpr (DeclaresDependsOn<T>) {
        AddMatchers(static_cast<typename T::DependsOn*>(nullptr), out);
    }
    if constexpr (DeclaresInjectBase<T>) {
        CollectDependsOn<typename T::InjectBase>(out);
    }
}

} // namespace Detail

template <class T>
const ServantTraits& ServantTraitsOf() {
    static const ServantTraits traits = [] {
        ServantTraits made;
        made.name = Platform::TypeName<T>();
        Detail::CollectDependsOn<T>(made.dependsOn);
        return made;
    }();
    return traits;
}

// Every servant class names itself (and so its traits) with this, first in its public section:
//
//   class TenjinServant final : public Servant {
//   public:
//       MG_SERVANT(TenjinServant, "Veltrane.Core.TenjinCore");
//       using DependsOn = Platform::TypeList<DataServant>;   // the servants it waits for
//       ...
//   };
//
// DependsOn lists classes (complete where the macro is used); every bound servant that is an
// instance of one of them (the class or a subclass) becomes a dependency. A servant that derives
// another servant names it as `using InjectBase = BaseServant;` and so also waits for what the
// base waits for. A class in the list that matches no bound servant adds nothing.
#define MG_SERVANT(Type, Namespace) \
    MG_TYPE_NAME(Type, Namespace);  \
    const ::Veltrane::Core::ServantTraits& Traits() const override { return ::Veltrane::Core::ServantTraitsOf<Type>(); }

// Base of every long-lived service. Made by the container (one instance each, CoreExtension::
// BindServant), then start-up calls CollectDependencies with every bound servant and Load on each;
// a servant initialises once everything it waits for has finished loading, successfully or not.
//
// State changes are written to the log at debug level ("[DataServant] State: Ready (frame 2)").
class Servant {
public:
    MG_TYPE_NAME(Servant, "Veltrane.Core");

    Servant(const Servant&) = delete;
    Servant& operator=(const Servant&) = delete;
    virtual ~Servant();

    virtual const ServantTraits& Traits() const = 0;
    std::string_view Name() const { return Traits().name; }
    // The scheduler whose frame the debug lines of the state changes name (the start-up gives the
    // run's); none: the lines name no frame.
    void SetFrameCounter(const Platform::Scheduler* scheduler) noexcept { _frames = scheduler; }

    ServantState State() const noexcept { return _state; }
    // Publishes each new state.
    const Platform::Subject<ServantState>& StateChanged() const noexcept { return _stateChanged; }

    // Enters WaitingForDependencies and takes, from `services`, every servant that is an instance
    // of a class this one waits for (each once, itself never).
    void CollectDependencies(const std::vector<Servant*>& services);
    void CollectDependencies(const std::vector<std::shared_ptr<Servant>>& services);
    const std::vector<Servant*>& Dependencies() const noexcept { return _dependencies; }

    // Waits for the dependencies' load signals, initialises, and signals its own load whatever
    // happened. Never fails; an error is logged (Error, with its class and message), ends the
    // servant Failed and is dropped (each servant copes
    // with a failed dependency in its own InitializeAsync).
    Platform::Task<> Load();
    // Completes (with true) once Load has finished, also after a failure.
    Platform::Task<bool> LoadAwaiter() const { return _loadAwaiter.GetTask(); }
    bool IsLoaded() const noexcept { return _loadAwaiter.IsCompleted(); }

    // Releases what the servant holds; the base returns it to Disabled.
    virtual void Terminate();
    // Terminate, then the end of the servant's Lifetime. Nothing of the running game calls it.
    void Dispose();

protected:
    Servant() = default;

    // The servant's own start-up work; the base completes at once.
    virtual Platform::Task<> InitializeAsync();
    // Writes State only when it changes.
    void SetState(ServantState state);

    // What the servant's subscriptions and tasks end with: Dispose, or the servant's destruction.
    Platform::Lifetime& Lifetime() noexcept { return _life; }

private:
    std::vector<Servant*> _dependencies;
    Platform::TaskCompletionSource<bool> _loadAwaiter;
    Platform::Subject<ServantState> _stateChanged;
    ServantState _state = ServantState::Disabled;
    const Platform::Scheduler* _frames = nullptr;
    Platform::Lifetime _life;
};

} // namespace Veltrane::Core
