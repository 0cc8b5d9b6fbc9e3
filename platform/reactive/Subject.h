#pragma once

#include "platform/async/HandlerList.h"
#include "platform/reactive/Observable.h"

#include <cstddef>
#include <utility>

namespace Platform {
namespace Detail {

template <class T>
class SubjectCore : public RefCounted<SubjectCore<T>> {
public:
    HandlerList<T> handlers{"subscriber"};
    bool completed = false;
    bool disposed = false;

    Disposable Subscribe(Observer<T> observer) {
        if (disposed) {
            return {};
        }
        if (completed) {
            if (observer.onCompleted) {
                observer.onCompleted();
            }
            return {};
        }
        return MakeHandlerDisposable(handlers.Add(std::move(observer.onNext), std::move(observer.onCompleted)));
    }
};

// Completing and disposing a subject's core (SubjectCore or ReplaySubject's): once each, and
// neither after the other. The core is held across the completion: a handler may destroy the
// subject that owns it.
template <class Core>
void CompleteSubject(RefPtr<Core> core) {
    if (core->completed || core->disposed) {
        return;
    }
    core->completed = true;
    core->handlers.Close(true);
}
template <class Core>
void DisposeSubject(Core& core) noexcept {
    if (core.disposed) {
        return;
    }
    core.disposed = true;
    core.handlers.Close(false);
}

} // namespace Detail

// A hot stream. OnNext calls the subscribers synchronously, in subscription order, over a
// snapshot: one disposed during the publish is not called afterwards, one added during it hears
// the next publish, a throwing one is logged and stays subscribed. OnCompleted notifies and
// releases every subscriber; Dispose releases them silently; after either, publishing does
// nothing. Subscribing, unsubscribing, completing and disposing from inside a handler are safe.
// Main thread only.
template <class T>
class Subject : public ObservableOperators<Subject<T>, T> {
public:
    using ValueType = T;
    using ObservableOperators<Subject<T>, T>::Subscribe;

    Subject() : _core(Detail::RefPtr<Detail::SubjectCore<T>>::Adopt(new Detail::SubjectCore<T>())) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { Dispose(); }

    void OnNext(const T& value) {
        // Held across the publish: a handler may destroy the object that owns this subject.
        Detail::RefPtr<Detail::SubjectCore<T>> core = _core;
        core->handlers.Publish(value);
    }
    void OnNext() requires std::is_same_v<T, Unit> { OnNext(Unit{}); }
    void OnCompleted() { Detail::CompleteSubject(_core); }
    void Dispose() noexcept { Detail::DisposeSubject(*_core); }

    bool IsCompleted() const noexcept { return _core->completed; }
    bool IsDisposed() const noexcept { return _core->disposed; }
    bool HasObservers() const noexcept { return ObserverCount() > 0; }
    std::size_t ObserverCount() const noexcept { return _core->handlers.Count(); }

    Disposable Subscribe(Observer<T> observer) const { return _core->Subscribe(std::move(observer)); }

    Observable<T> AsObservable() const {
        return Observable<T>([core = _core](Observer<T> observer) { return core->Subscribe(std::move(observer)); });
    }

private:
    Detail::RefPtr<Detail::SubjectCore<T>> _core;
};

// A subject that replays its last value (if any) to each new subscriber, synchronously inside
// Subscribe.
template <class T>
class ReplaySubject : public ObservableOperators<ReplaySubject<T>, T> {
public:
    using ValueType = T;
    using ObservableOperators<ReplaySubject<T>, T>::Subscribe;

    ReplaySubject() : _core(Detail::RefPtr<Core>::Adopt(new Core())) {}
    ReplaySubject(const ReplaySubject&) = delete;
    ReplaySubject& operator=(const ReplaySubject&) = delete;
    ~ReplaySubject() { Dispose(); }

    void OnNext(const T& value) {
        Detail::RefPtr<Core> core = _core;
        if (core->completed || core->disposed) {
            return;
        }
        core->last = value;
        core->handlers.Publish(value);
    }
    void OnNext() requires std::is_same_v<T, Unit> { OnNext(Unit{}); }
    void OnCompleted() { Detail::CompleteSubject(_core); }
    void Dispose() noexcept { Detail::DisposeSubject(*_core); }

    bool HasValue() const noexcept { return _core->last.has_value(); }
    const std::optional<T>& LastValue() const noexcept { return _core->last; }
    std::size_t ObserverCount() const noexcept { return _core->handlers.Count(); }

    Disposable Subscribe(Observer<T> observer) const { return Core::Subscribe(_core, std::move(observer)); }

    Observable<T> AsObservable() const {
        return Observable<T>([core = _core](Observer<T> observer) { return Core::Subscribe(core, std::move(observer)); });
    }

private:
    struct Core : Detail::RefCounted<Core> {
        Detail::HandlerList<T> handlers{"subscriber"};
        std::optional<T> last;
        bool completed = false;
        bool disposed = false;

        static Disposable Subscribe(const Detail::RefPtr<Core>& core, Observer<T> observer) {
            if (core->disposed) {
                return {};
            }
            if (core->completed) {
                if (core->last && observer.onNext) {
                    T value = *core->last;
                    observer.onNext(value);
                }
                if (observer.onCompleted) {
                    observer.onCompleted();
                }
                return {};
            }
            Detail::RefPtr<typename Detail::HandlerList<T>::Node> node =
                core->handlers.Add(std::move(observer.onNext), std::move(observer.onCompleted));
            if (node && core->last) {
                T value = *core->last;
                node->Call(value);
            }
            return Detail::MakeHandlerDisposable(std::move(node));
        }
    };

    Detail::RefPtr<Core> _core;
};

} // namespace Platform
