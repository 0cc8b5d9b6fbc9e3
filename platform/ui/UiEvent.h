#pragma once

#include "platform/async/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Unit.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Platform {

// A widget's event (a button's click, a toggle's new value): listeners added or replaced, invoked
// in the order added over a snapshot (a listener may add, remove or replace listeners, or destroy
// the widget); a throwing listener is logged and the others still run. Also observable, for code
// that subscribes with operators.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(const Args&...)>;
    using Handle = typename Event<Args...>::Handle;

    UiEvent() : _event(std::make_shared<Event<Args...>>()) {}
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    Handle AddListener(Listener listener) { return _event->Add(std::move(listener)); }
    bool RemoveListener(const Handle& handle) noexcept { return _event->Remove(handle); }
    void RemoveAllListeners() { _event->Clear(); }
    // Replaces every listener with this one.
    Handle SetListener(Listener listener) {
        _event->Clear();
        return _event->Add(std::move(listener));
    }
    // Added for as long as the handle lives.
    Disposable Subscribe(Listener listener) { return _event->Subscribe(std::move(listener)); }
    size_t ListenerCount() const noexcept { return _event->Count(); }

    void Invoke(const Args&... args) {
        // Held across the call: a listener may destroy the widget that owns this event.
        std::shared_ptr<Event<Args...>> keep = _event;
        keep->Invoke(args...);
    }

    // A stream of the invocations: no argument -> Unit, one -> that value.
    auto AsObservable() const
        requires(sizeof...(Args) <= 1)
    {
        using T = std::conditional_t<sizeof...(Args) == 0, Unit, std::tuple_element_t<0, std::tuple<Args..., Unit>>>;
        std::weak_ptr<Event<Args...>> weak = _event;
        return Observable<T>([weak](Observer<T> observer) -> Disposable {
            auto event = weak.lock();
            if (!event) {
                return {};
            }
            auto next = std::move(observer.onNext);
            if constexpr (sizeof...(Args) == 0) {
                return event->Subscribe([next]() { next(Unit{}); });
            } else {
                return event->Subscribe([next](const Args&... value) { next(value...); });
            }
        });
    }

private:
    std::shared_ptr<Event<Args...>> _event;
};

} // namespace Platform
