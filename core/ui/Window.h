#pragma once

#include "core/ui/Panel.h"
#include "platform/async/Task.h"
#include "platform/base/EnumInfo.h"

#include <memory>

namespace Veltrane::Core {

// What every form of WindowOf<TResult> shares, so that the registry can tell windows of any
// result type from other panels.
class WindowFamily : public Panel {
    MG_CLASS(WindowFamily, "Veltrane.Core");
};

// A panel that a caller shows and awaits for a result; the window's own controls end it with
// SetResult, which stores the result and hides the window. A window is used once: the registry
// unloads it after its hide.
//
// (The design calls this template Window<TResult> and the plain window Window; one C++ scope
// cannot hold both names, so the template is WindowOf.)
//
// The first result wins; a window that goes without one - hidden by someone else, destroyed, its
// module unloaded - ends its caller's wait with DismissalResult(), never with a success.
template <class TResult>
class WindowOf : public WindowFamily {
    MG_CLASS(WindowOf, "Veltrane.Core");

    // As Panel's, then forgets any result.
    void Initialize() override {
        Panel::Initialize();
        _result->has = false;
        _result->value = TResult{};
    }
    void Dispose() override { Panel::Dispose(); }

    // Shows the window and gives its result once it starts hiding (hideImmediately; what the
    // game's callers pass) or once it has hidden.
    Platform::Task<TResult> ShowAndWaitResult(bool hideImmediately) {
        // Read after the wait without touching the window, which may be gone by then.
        std::shared_ptr<Stored> stored = _result;
        const TResult dismissal = DismissalResult();
        co_await ShowAndWaitHideAsync(hideImmediately);
        co_return stored->has ? stored->value : dismissal;
    }

    bool HasResult() const noexcept { return _result->has; }

protected:
    // Stores the result and hides the window (the virtual hide, so a window's own override
    // runs); completes when that hide does. Later calls are ignored.
    virtual Platform::Task<> SetResult(TResult result) {
        if (_result->has) {
            co_return;
        }
        _result->has = true;
        _result->value = result;
        co_await HideAsync();
    }

    // The result of a window that ends without one; the default value unless the window says.
    virtual TResult DismissalResult() const { return TResult{}; }

private:
    struct Stored {
        bool has = false;
        TResult value{};
    };
    std::shared_ptr<Stored> _result = std::make_shared<Stored>();
};

// The result of a plain window.
enum class WindowResult : int { Ok = 0, Close = 1 };

// The plain window, whose result is Window::Result (Ok or Close). Dismissed, it gives Close.
class Window : public WindowOf<WindowResult> {
    MG_CLASS(Window, "Veltrane.Core");
    using Result = WindowResult;

protected:
    WindowResult DismissalResult() const override { return WindowResult::Close; }
};

MG_ENUM_NAMED(WindowResult, "Result", Ok, Close);

} // namespace Veltrane::Core
