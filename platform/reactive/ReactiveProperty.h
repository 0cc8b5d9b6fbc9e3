#pragma once

#include "platform/async/HandlerList.h"
#include "platform/reactive/Observable.h"

#include <cstddef>
#include <utility>

namespace Platform {

// Read-only view of a reactive value: the current value and its changes.
template <class T>
class IReadOnlyReactiveProperty : public ObservableOperators<IReadOnlyReactiveProperty<T>, T> {
public:
    using ValueType = T;
    using ObservableOperators<IReadOnlyReactiveProperty<T>, T>::Subscribe;
    virtual ~IReadOnlyReactiveProperty() = default;

    virtual const T& Value() const = 0;
    // Delivers the current value synchronously inside this call, then every change.
    virtual Disposable Subscribe(Observer<T> observer) const = 0;
    virtual Observable<T> AsObservable() const = 0;
};

namespace Detail {

template <class T>
class PropertyCore : public RefCounted<PropertyCore<T>> {
public:
    explicit PropertyCore(T initial) : value(std::move(initial)) {}

    static Disposable Subscribe(const RefPtr<PropertyCore>& core, Observer<T> observer) {
        if (core->disposed) {
            return {};
        }
        RefPtr<typename HandlerList<T>::Node> node = core->handlers.Add(std::move(observer.onNext), std::move(observer.onCompleted));
        // A copy: the handler may set the property while it looks at the value. Called through
        // the stored handler, so operator state (Skip, First) sees it.
        if (!node) {
            return {};
        }
        T current = core->value;
        node->Call(current);
        return MakeHandlerDisposable(std::move(node));
    }

    T value;
    HandlerList<T> handlers{"subscriber"};
    bool disposed = false;
};

} // namespace Detail

// A value that publishes its changes. Setting a value equal to the current one publishes nothing
// (operator== where the type has one; types without it publish on every set). Subscribe first
// delivers the current value synchronously. Publishing follows Subject's rules; each subscriber
// of one change gets the value that was set, even if a handler sets another one meanwhile.
// Dispose releases the subscribers; the value stays readable and settable. Main thread only.
template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    using IReadOnlyReactiveProperty<T>::Subscribe;

    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : _core(Detail::RefPtr<Core>::Adopt(new Core(std::move(initial)))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ~ReactiveProperty() override { Dispose(); }

    const T& Value() const override { return _core->value; }
    // Sets and publishes when different.
    void Value(T value) { SetValue(std::move(value)); }
    void SetValue(T value) {
        if (Detail::SameValue(_core->value, value)) {
            return;
        }
        SetValueAndForceNotify(std::move(value));
    }
    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }
    // Sets and publishes even when equal.
    void SetValueAndForceNotify(T value) {
        Detail::RefPtr<Core> core = _core;
        core->value = std::move(value);
        if (core->disposed || core->handlers.IsClosed()) {
            return;
        }
        T published = core->value;
        core->handlers.Publish(published);
    }

    Disposable Subscribe(Observer<T> observer) const override { return Core::Subscribe(_core, std::move(observer)); }
    Observable<T> AsObservable() const override {
        return Observable<T>([core = _core](Observer<T> observer) { return Core::Subscribe(core, std::move(observer)); });
    }
    const IReadOnlyReactiveProperty<T>& AsReadOnly() const noexcept { return *this; }

    // Completes the subscribers (onCompleted) and releases them.
    void Dispose() noexcept {
        if (_core->disposed) {
            return;
        }
        _core->disposed = true;
        _core->handlers.Close(true);
    }
    bool IsDisposed() const noexcept { return _core->disposed; }
    std::size_t ObserverCount() const noexcept { return _core->handlers.Count(); }
    bool HasObservers() const noexcept { return ObserverCount() > 0; }

private:
    using Core = Detail::PropertyCore<T>;
    Detail::RefPtr<Core> _core;
};

} // namespace Platform
