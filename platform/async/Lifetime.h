#pragma once

#include "platform/async/CancellationToken.h"
#include "platform/async/Disposable.h"
#include "platform/async/Forget.h"
#include "platform/async/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Platform {

template <class T>
class WeakRef;

// The life of one object, scene object or not: it ends once, when End() is called or the
// Lifetime is destroyed. What it ends:
//  - Token(): cancelled, so waits bound to it resume with OperationCanceledException;
//  - the tasks started with StartTask: their wait ends with that exception and every later
//    co_await throws it, so the coroutine unwinds inside End() and its frame is freed; nothing
//    resumes into the owner afterwards;
//  - what was added with Add(), and subscriptions made with Subscribe(owner, handler);
//  - WeakRefs taken with Weak(this): they read as gone.
// An object holds one as a member declared last (so it ends before the other members go) or
// calls End() first thing in its destructor. Scene objects have one already (DestroyToken(),
// Lifetime(), StartTask()). Main thread only.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { End(); }

    // Cancels the token, then disposes what was added, in the order added. Idempotent.
    void End() noexcept {
        if (_ended) {
            return;
        }
        _ended = true;
        _source.Cancel();
        _bag.Dispose();
    }
    bool IsEnded() const noexcept { return _ended; }
    CancellationToken Token() const noexcept { return _source.Token(); }

    // Ends `item` with this lifetime (at once when it has ended).
    void Add(Disposable item) { _bag.Add(std::move(item)); }
    void Add(std::function<void()> onEnd) { _bag.Add(std::move(onEnd)); }
    // Keeps `value` (a move-only handle: an asset handle, a spinner) until the lifetime ends.
    template <class T>
    void Keep(T value) {
        struct Held final : IDisposable {
            explicit Held(T v) : value(std::move(v)) {}
            void Dispose() override { value.reset(); }
            std::optional<T> value;
        };
        Add(Disposable(std::make_unique<Held>(std::move(value))));
    }

    // Starts `task` as owned by this lifetime (see the class comment); its failure is logged like
    // a forgotten task's, its cancellation quietly.
    template <class T>
    void StartTask(const Task<T>& task) const;

    // A weak pointer to `self` (the object holding this lifetime) that reads as gone once it ends.
    template <class T>
    WeakRef<T> Weak(T* self) const noexcept {
        return WeakRef<T>(self, Token());
    }

private:
    CancellationTokenSource _source;
    CompositeDisposable _bag;
    bool _ended = false;
};

// A pointer to an object that holds a Lifetime, null once that lifetime has ended. Copyable; take
// one with `_life.Weak(this)` where a callback or coroutine may outlive the object.
template <class T>
class WeakRef {
public:
    WeakRef() noexcept = default;
    WeakRef(T* object, CancellationToken life) noexcept : _object(object), _life(std::move(life)) {}

    T* Get() const noexcept { return _object != nullptr && !_life.IsCancellationRequested() ? _object : nullptr; }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    T* operator->() const noexcept { return Get(); }
    // The lifetime's token (to bind waits or subscriptions to it).
    const CancellationToken& Token() const noexcept { return _life; }

private:
    T* _object = nullptr;
    CancellationToken _life;
};

namespace Detail {
template <class>
inline constexpr bool AlwaysFalse = false;
} // namespace Detail

// Anything that has a life: a Lifetime, a cancellation token, or an object with a
// DestroyToken() (a scene object).
template <class Owner>
concept LifetimeOwner = std::is_convertible_v < const std::remove_cvref_t<Owner>
&, const CancellationToken& > || std::is_same_v<std::remove_cvref_t<Owner>, Lifetime> || requires(Owner& owner) {
    { owner.DestroyToken() } -> std::convertible_to<CancellationToken>;
};

// The token that ends with `owner`.
template <class Owner>
requires LifetimeOwner<Owner> CancellationToken OwnerToken(Owner& owner) {
    if constexpr (std::is_convertible_v<const std::remove_cvref_t<Owner>&, const CancellationToken&>) {
        return owner;
    } else if constexpr (std::is_same_v<std::remove_cvref_t<Owner>, Lifetime>) {
        return owner.Token();
    } else {
        return owner.DestroyToken();
    }
}

// Starts `task` bound to `owner` (see Lifetime) and lets it run without awaiting it: when the owner
// ends, the task ends with OperationCanceledException and its frame is freed. A failure is logged
// like a forgotten task's; the cancellation quietly.
template <class Owner, class T>
requires LifetimeOwner<Owner>
void StartTask(Owner&& owner, const Task<T>& task) {
    if (!task.IsValid()) {
        return;
    }
    CancellationToken token = OwnerToken(owner);
    Forget(task);
    if (Detail::PromiseBase* promise = task.Core()->Promise()) {
        promise->Bind(token);
    }
}

// The same task, bound to `owner`, to await or keep (a load that must not outlive its loader).
template <class Owner, class T>
requires LifetimeOwner<Owner> Task<T> OwnedBy(Owner&& owner, Task<T> task) {
    if (task.IsValid()) {
        if (Detail::PromiseBase* promise = task.Core()->Promise()) {
            promise->Bind(OwnerToken(owner));
        }
    }
    return task;
}

template <class T>
void Lifetime::StartTask(const Task<T>& task) const {
    Platform::StartTask(Token(), task);
}

} // namespace Platform
