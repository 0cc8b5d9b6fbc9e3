/*
 * Carries a servant from dependency collection through initialisation to its load signal.
 * CollectDependencies must run before Load, which waits on the servants gathered there. Each state
 * change goes through SetState, which logs it and then publishes it. Loads may be started in any
 * order, because a servant waits for signals and not for its turn.
 */
#include "core/startup/Servant.h"

#include "platform/async/Scheduler.h"
#include "platform/async/WhenAll.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <string>

namespace Veltrane::Core {

Servant::~Servant() = default;

void Servant::CollectDependencies(const std::vector<Servant*>& services) {
    SetState(ServantState::WaitingForDependencies);
    const ServantTraits& traits = Traits();
    for (Servant* candidate : services) {
        if (candidate == nullptr || candidate == this) {
            continue;
        }
        // The list is not cleared between calls, so this check keeps a repeated collection from
        // adding a servant twice.
        if (std::find(_dependencies.begin(), _dependencies.end(), candidate) != _dependencies.end()) {
            continue;
        }
        for (ServantTraits::Matcher matches : traits.dependsOn) {
            if (matches(*candidate)) {
                _dependencies.push_back(candidate);
                break;
            }
        }
    }
}

// Only plain pointers are kept, so the caller's shared pointers must keep the servants alive while
// they are used as dependencies.
void Servant::CollectDependencies(const std::vector<std::shared_ptr<Servant>>& services) {
    std::vector<Servant*> plain;
    plain.reserve(services.size());
    for (const auto& service : services) {
        plain.push_back(service.get());
    }
    CollectDependencies(plain);
}

// Dependencies must form no cycle: the signal comes at the end of Load, so servants waiting for
// each other would never reach it.
Platform::Task<> Servant::Load() {
    try {
        std::vector<Platform::Task<bool>> waits;
        for (Servant* dependency : _dependencies) {
            if (!dependency->IsLoaded()) {
                waits.push_back(dependency->LoadAwaiter());
            }
        }
        if (!waits.empty()) {
            co_await Platform::WhenAll(waits);
        }
        SetState(ServantState::Initializing);
        co_await InitializeAsync();
        SetState(ServantState::Ready);
    } catch (...) {
        // Logged, then dropped on purpose: dependants go on, and the servant reads as Failed.
        const std::exception_ptr error = std::current_exception();
        Platform::Log::Error("[" + std::string(Name()) + "] Load failed with " + Platform::ExceptionTypeName(error) + ": " +
                             Platform::Describe(error));
        SetState(ServantState::Failed);
    }
    // Signalled after the final state is set, so a dependant that wakes can read Ready or Failed
    // from State.
    _loadAwaiter.TrySetResult(true);
}

Platform::Task<> Servant::InitializeAsync() { co_return; }

void Servant::SetState(ServantState state) {
    if (_state == state) {
        return;
    }
    // Stored before publishing, so a subscriber that reads State sees the new value.
    _state = state;
    if (Platform::Log::IsWritten(Platform::LogLevel::Debug)) {
        std::string line = "[";
        line += Name();
        line += "] State: ";
        line += Platform::Enums::ToString(state);
        if (_frames != nullptr) {
            line += " (frame ";
            line += std::to_string(_frames->FrameCount());
            line += ')';
        }
        Platform::Log::Debug(line);
    }
    _stateChanged.OnNext(state);
}

void Servant::Terminate() { SetState(ServantState::Disabled); }

void Servant::Dispose() {
    // Terminate comes first so that an override still runs with the servant's Lifetime open.
    Terminate();
    _life.End();
}

} // namespace Veltrane::Core
