#pragma once

#include "platform/async/CancellationToken.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class CompositeDisposable;
class Lifetime;

// Something that releases what it holds when disposed. Dispose must be idempotent.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Move-only handle to one resource (a subscription, a timer, a frame hook). Disposes it when
// disposed, reassigned or destroyed; Detach() gives the resource up without ending it (it then
// lives as long as what it is attached to).
class [[nodiscard]] Disposable {
public:
    Disposable() noexcept = default;
    // `impl`'s destructor must not dispose: Dispose() is called first when the handle ends it.
    explicit Disposable(std::unique_ptr<IDisposable> impl) noexcept : _impl(std::move(impl)) {}
    Disposable(Disposable&& other) noexcept = default;
    Disposable& operator=(Disposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            _impl = std::move(other._impl);
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() { Dispose(); }

    // Runs `onDispose` once, when disposed.
    static Disposable Create(std::function<void()> onDispose);
    static Disposable Empty() noexcept { return {}; }

    // Ends the resource (once; an exception from it is logged). Safe to call re-entrantly.
    void Dispose() noexcept;
    // Drops the handle without ending the resource.
    void Detach() noexcept { _impl.reset(); }
    // Holds nothing (empty, disposed or detached).
    bool IsEmpty() const noexcept { return _impl == nullptr; }

    // Ends the resource when the bag is disposed (at once if it already is).
    void AddTo(CompositeDisposable& bag);
    // Ends the resource when `lifetime` ends (at once if it has).
    void AddTo(Lifetime& lifetime);
    // Ends the resource when `lifetime` is cancelled (at once if it already is). A token that can
    // never be cancelled keeps it for good.
    void AddTo(const CancellationToken& lifetime);

private:
    std::unique_ptr<IDisposable> _impl;
};

// A bag of disposables ended together. Adding to a disposed bag disposes the item at once.
// Disposing the bag from inside a handler of one of its subscriptions is safe.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override { Dispose(); }

    void Add(Disposable item);
    void Add(std::function<void()> onDispose) { Add(Disposable::Create(std::move(onDispose))); }
    // Disposes the items in the order added; later Adds dispose at once. Idempotent.
    void Dispose() noexcept override;
    // Disposes the current items and stays usable.
    void Clear() noexcept;
    bool IsDisposed() const noexcept { return _disposed; }
    std::size_t Count() const noexcept { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

} // namespace Platform
