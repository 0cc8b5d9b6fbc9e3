#pragma once

#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/reactive/Unit.h"

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Platform {

template <class T>
class Observable;

// What a subscriber gets: values, then at most one completion.
template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
};

namespace Detail {

// Accepts handlers taking the value or nothing (handy for Subject<Unit> and frame streams).
template <class T, class F>
std::function<void(const T&)> AdaptHandler(F&& handler) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_invocable_v<Fn&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(handler));
    } else {
        static_assert(std::is_invocable_v<Fn&>, "A subscriber takes the value (const T&) or nothing.");
        return [handler = Fn(std::forward<F>(handler))](const T&) mutable { handler(); };
    }
}

// Equality for "publish only on change": operator== where the type has one (NaN equals NaN, as
// the game's comparisons expect); types without one always count as changed.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::equality_comparable<T>) {
        return static_cast<bool>(a == b);
    } else {
        return false;
    }
}

template <class Source>
using ObservableValueOf = typename std::decay_t<decltype(std::declval<const Source&>().AsObservable())>::ValueType;

} // namespace Detail

// Operators shared by every stream type (Derived provides AsObservable()). Each returns a cold
// Observable: nothing happens until it is subscribed, and each subscription is independent.
template <class Derived, class T>
class ObservableOperators {
public:
    // Subscribes a value handler (taking the value or nothing) and, optionally, a completion one.
    // A stream type brings these in with a using-declaration next to its Subscribe(Observer<T>).
    template <class F>
    Disposable Subscribe(F&& onNext) const {
        return Self().Subscribe(Observer<T>{Detail::AdaptHandler<T>(std::forward<F>(onNext)), {}});
    }
    template <class F, class C>
    requires(!LifetimeOwner<F>) Disposable Subscribe(F&& onNext, C&& onCompleted)
    const {
        return Self().Subscribe(
            Observer<T>{Detail::AdaptHandler<T>(std::forward<F>(onNext)), std::function<void()>(std::forward<C>(onCompleted))});
    }
    // Subscribes for as long as `owner` lives (a scene object, a Lifetime or a token): the
    // subscription ends when the owner's lifetime ends, also during a publish (the handler is then
    // not called again). Nothing to keep: this is the short way for a handler that uses the owner.
    template <class Owner, class F>
    requires LifetimeOwner<Owner>
    void Subscribe(Owner&& owner, F&& onNext) const {
        CancellationToken token = OwnerToken(owner);
        if (token.IsCancellationRequested()) {
            return;
        }
        Subscribe(std::forward<F>(onNext)).AddTo(token);
    }

    // Drops the first `count` values.
    Observable<T> Skip(int count) const;
    // Passes the values `predicate` accepts.
    template <class Predicate>
    Observable<T> Where(Predicate predicate) const;
    // Maps each value.
    template <class Selector>
    auto Select(Selector selector) const -> Observable<std::decay_t<std::invoke_result_t<Selector&, const T&>>>;
    // Delivers the first value, then completes and ends its own subscription to the source.
    Observable<T> First() const;
    // The first value as a task (a reactive property's current one at once): `co_await
    // hp.AsObservable().Where(IsDead).FirstAsync()`. Ends with OperationCanceledException when
    // the stream completes first, or when `token` or the owner of the awaiting coroutine ends;
    // the subscription goes with the wait.
    Task<T> FirstAsync(CancellationToken token = {}) const;
    // Drops values equal to the previous one passed on (the first always passes).
    Observable<T> DistinctUntilChanged() const;
    // The same, comparing keys.
    template <class KeySelector>
    Observable<T> DistinctUntilChanged(KeySelector keySelector) const;
    // Passes on the latest value once `seconds` of scaled frame time went by without a new one
    // (checked in the continuation phase; needs a current Scheduler when subscribed). A pending
    // value is passed on when the source completes.
    Observable<T> Throttle(double seconds) const;
    // Drops the values (a signal of "something happened").
    Observable<Unit> AsUnitObservable() const;

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    Observable<T> Source() const { return Self().AsObservable(); }
};

// A stream description: a function that subscribes an Observer. Copyable.
template <class T>
class Observable : public ObservableOperators<Observable<T>, T> {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<Disposable(Observer<T>)>;
    using ObservableOperators<Observable<T>, T>::Subscribe;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}

    Disposable Subscribe(Observer<T> observer) const {
        if (!_subscribe) {
            return {};
        }
        return _subscribe(std::move(observer));
    }

    const Observable& AsObservable() const noexcept { return *this; }

private:
    SubscribeFunction _subscribe;
};

// --- operators -------------------------------------------------------------------------------------

template <class Derived, class T>
Observable<T> ObservableOperators<Derived, T>::Skip(int count) const {
    return Observable<T>([source = Source(), count](Observer<T> observer) {
        return source.Subscribe(Observer<T>{[left = count, next = std::move(observer.onNext)](const T& value) mutable {
                                                if (left > 0) {
                                                    --left;
                                                    return;
                                                }
                                                next(value);
                                            },
                                            std::move(observer.onCompleted)});
    });
}

template <class Derived, class T>
template <class Predicate>
Observable<T> ObservableOperators<Derived, T>::Where(Predicate predicate) const {
    return Observable<T>([source = Source(), predicate = std::move(predicate)](Observer<T> observer) {
        return source.Subscribe(Observer<T>{[predicate, next = std::move(observer.onNext)](const T& value) {
                                                if (predicate(value)) {
                                                    next(value);
                                                }
                                            },
                                            std::move(observer.onCompleted)});
    });
}

template <class Derived, class T>
template <class Selector>
auto ObservableOperators<Derived, T>::Select(Selector selector) const
    -> Observable<std::decay_t<std::invoke_result_t<Selector&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<Selector&, const T&>>;
    return Observable<U>([source = Source(), selector = std::move(selector)](Observer<U> observer) {
        return source.Subscribe(
            Observer<T>{[selector, next = std::move(observer.onNext)](const T& value) mutable { next(selector(value)); },
                        std::move(observer.onCompleted)});
    });
}

template <class Derived, class T>
Observable<Unit> ObservableOperators<Derived, T>::AsUnitObservable() const {
    return Observable<Unit>([source = Source()](Observer<Unit> observer) {
        return source.Subscribe(
            Observer<T>{[next = std::move(observer.onNext)](const T&) { next(Unit{}); }, std::move(observer.onCompleted)});
    });
}

template <class Derived, class T>
Observable<T> ObservableOperators<Derived, T>::First() const {
    return Observable<T>([source = Source()](Observer<T> observer) {
        struct State {
            Observer<T> observer;
            Disposable inner;
            bool done = false;
        };
        // The source's handler holds the state; it goes when that subscription is released.
        auto state = std::make_shared<State>();
        state->observer = std::move(observer);
        Disposable inner = source.Subscribe(Observer<T>{[state](const T& value) {
                                                            if (state->done) {
                                                                return;
                                                            }
                                                            state->done = true;
                                                            state->inner.Dispose();
                                                            if (state->observer.onNext) {
                                                                state->observer.onNext(value);
                                                            }
                                                            if (state->observer.onCompleted) {
                                                                state->observer.onCompleted();
                                                            }
                                                        },
                                                        [state] {
                                                            if (!state->done) {
                                                                state->done = true;
                                                                if (state->observer.onCompleted) {
                                                                    state->observer.onCompleted();
                                                                }
                                                            }
                                                        }});
        if (state->done) {
            inner.Dispose(); // the value came during Subscribe (a reactive property's current one)
        } else {
            state->inner = std::move(inner);
        }
        return Disposable::Create([state] {
            state->done = true;
            state->inner.Dispose();
        });
    });
}

namespace Detail {
template <class T>
Task<T> AwaitFirst(Observable<T> source, CancellationToken token) {
    TaskCompletionSource<T> first;
    Disposable subscription = source.First().Subscribe([first](const T& value) mutable { first.TrySetResult(value); },
                                                       [first]() mutable { first.TrySetCanceled(); });
    if (token.CanBeCanceled()) {
        co_return co_await first.GetTask().WithCancellation(std::move(token));
    }
    co_return co_await first.GetTask();
}
} // namespace Detail

template <class Derived, class T>
Task<T> ObservableOperators<Derived, T>::FirstAsync(CancellationToken token) const {
    return Detail::AwaitFirst<T>(Source(), std::move(token));
}

template <class Derived, class T>
Observable<T> ObservableOperators<Derived, T>::DistinctUntilChanged() const {
    return Observable<T>([source = Source()](Observer<T> observer) {
        return source.Subscribe(Observer<T>{[last = std::optional<T>(), next = std::move(observer.onNext)](const T& value) mutable {
                                                if (last && Detail::SameValue(*last, value)) {
                                                    return;
                                                }
                                                last = value;
                                                next(value);
                                            },
                                            std::move(observer.onCompleted)});
    });
}

template <class Derived, class T>
template <class KeySelector>
Observable<T> ObservableOperators<Derived, T>::DistinctUntilChanged(KeySelector keySelector) const {
    using Key = std::decay_t<std::invoke_result_t<KeySelector&, const T&>>;
    return Observable<T>([source = Source(), keySelector = std::move(keySelector)](Observer<T> observer) {
        return source.Subscribe(
            Observer<T>{[keySelector, last = std::optional<Key>(), next = std::move(observer.onNext)](const T& value) mutable {
                            Key key = keySelector(value);
                            if (last && Detail::SameValue(*last, key)) {
                                return;
                            }
                            last = std::move(key);
                            next(value);
                        },
                        std::move(observer.onCompleted)});
    });
}

template <class Derived, class T>
Observable<T> ObservableOperators<Derived, T>::Throttle(double seconds) const {
    return Observable<T>([source = Source(), seconds](Observer<T> observer) {
        struct State {
            Observer<T> observer;
            std::optional<T> pending;
            std::unique_ptr<FrameTimer> timer;
            Disposable inner;
            bool done = false;

            void Flush() {
                if (!pending) {
                    return;
                }
                T value = std::move(*pending);
                pending.reset();
                if (observer.onNext) {
                    observer.onNext(value);
                }
            }
        };
        Scheduler& scheduler = Scheduler::Get();
        auto state = std::make_shared<State>();
        state->observer = std::move(observer);
        State* raw = state.get();
        state->timer = std::make_unique<FrameTimer>(scheduler, Clock::Scaled, [raw] {
            if (!raw->done) {
                raw->Flush();
            }
        });
        state->inner = source.Subscribe(Observer<T>{[state, seconds](const T& value) {
                                                        if (state->done) {
                                                            return;
                                                        }
                                                        state->pending = value;
                                                        state->timer->Start(seconds);
                                                    },
                                                    [state] {
                                                        if (state->done) {
                                                            return;
                                                        }
                                                        state->timer->Stop();
                                                        state->Flush();
                                                        state->done = true;
                                                        if (state->observer.onCompleted) {
                                                            state->observer.onCompleted();
                                                        }
                                                    }});
        return Disposable::Create([state] {
            state->done = true;
            state->timer->Stop();
            state->pending.reset();
            state->inner.Dispose();
        });
    });
}

// --- combining -----------------------------------------------------------------------------------

namespace Detail {

template <class... Ts>
struct CombineState {
    Observer<std::tuple<Ts...>> observer;
    std::tuple<std::optional<Ts>...> latest;
    CompositeDisposable subscriptions;
    std::size_t completed = 0;

    bool AllHaveValues() const {
        return std::apply([](const auto&... values) { return (values.has_value() && ...); }, latest);
    }
    void Emit() {
        if (!AllHaveValues() || !observer.onNext) {
            return;
        }
        observer.onNext(std::apply([](const auto&... values) { return std::tuple<Ts...>(*values...); }, latest));
    }
};

template <std::size_t I, class... Ts, class Source>
void SubscribeCombined(const std::shared_ptr<CombineState<Ts...>>& state, const Source& source) {
    using V = std::tuple_element_t<I, std::tuple<Ts...>>;
    // The handlers hold the state: a detached subscription lives as long as its sources.
    source.AsObservable()
        .Subscribe(Observer<V>{[state](const V& value) {
                                   std::get<I>(state->latest) = value;
                                   state->Emit();
                               },
                               [state] {
                                   if (++state->completed == sizeof...(Ts) && state->observer.onCompleted) {
                                       state->observer.onCompleted();
                                   }
                               }})
        .AddTo(state->subscriptions);
}

} // namespace Detail

// Emits a tuple of the latest values of every source, once each source has produced one and then
// on every new value of any of them. Completes when all sources have completed.
template <class... Sources>
requires(sizeof...(Sources) >= 2) auto CombineLatest(const Sources&... sources)
    -> Observable<std::tuple<Detail::ObservableValueOf<Sources>...>> {
    using Tuple = std::tuple<Detail::ObservableValueOf<Sources>...>;
    using State = Detail::CombineState<Detail::ObservableValueOf<Sources>...>;
    auto observables = std::make_tuple(Observable<Detail::ObservableValueOf<Sources>>(sources.AsObservable())...);
    return Observable<Tuple>([observables](Observer<Tuple> observer) {
        auto state = std::make_shared<State>();
        state->observer = std::move(observer);
        [&]<std::size_t... I>(std::index_sequence<I...>) { (Detail::SubscribeCombined<I>(state, std::get<I>(observables)), ...); }
        (std::index_sequence_for<Sources...>{});
        return Disposable::Create([state] { state->subscriptions.Dispose(); });
    });
}

// A stream that never emits.
template <class T>
Observable<T> Never() {
    return Observable<T>([](Observer<T>) { return Disposable(); });
}

} // namespace Platform
