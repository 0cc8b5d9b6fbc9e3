#include "platform/async/Disposable.h"

#include "platform/async/Continuation.h"
#include "platform/async/Lifetime.h"

#include <memory>
#include <utility>

namespace Platform {
namespace {

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        if (auto action = std::exchange(_action, nullptr)) {
            action();
        }
    }

private:
    std::function<void()> _action;
};

} // namespace

Disposable Disposable::Create(std::function<void()> onDispose) {
    return Disposable(std::make_unique<ActionDisposable>(std::move(onDispose)));
}

void Disposable::Dispose() noexcept {
    // Taken out first: disposing may re-enter this handle (a bag disposed from the handler).
    std::unique_ptr<IDisposable> impl = std::move(_impl);
    if (!impl) {
        return;
    }
    try {
        impl->Dispose();
    } catch (...) {
        Detail::ReportFailure(FailureKind::Handler, "Dispose", std::current_exception());
    }
}

void Disposable::AddTo(CompositeDisposable& bag) { bag.Add(std::move(*this)); }
void Disposable::AddTo(Lifetime& lifetime) { lifetime.Add(std::move(*this)); }

void Disposable::AddTo(const CancellationToken& lifetime) {
    if (_impl == nullptr) {
        return;
    }
    if (lifetime.IsCancellationRequested()) {
        Dispose();
        return;
    }
    if (!lifetime.CanBeCanceled()) {
        Detach();
        return;
    }
    // The registration lives as long as the token; if the token's state goes away without a
    // cancel, the captured handle disposes the resource with it.
    auto held = std::make_shared<Disposable>(std::move(*this));
    lifetime.RegisterForever([held] { held->Dispose(); });
}

void CompositeDisposable::Add(Disposable item) {
    if (item.IsEmpty()) {
        return;
    }
    if (_disposed) {
        item.Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

void CompositeDisposable::Dispose() noexcept {
    _disposed = true;
    Clear();
}

void CompositeDisposable::Clear() noexcept {
    // Re-entrant safe: items disposed here may add to, clear or dispose this bag.
    std::vector<Disposable> items = std::move(_items);
    _items.clear();
    for (Disposable& item : items) {
        item.Dispose();
    }
}

} // namespace Platform
