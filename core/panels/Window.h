#pragma once

#include "core/panels/Panel.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/LiveList.h"

#include <memory>
#include <vector>

namespace Veltrane::Core {

// What every form of WindowOf<TResult> shares, so that the registry can tell windows of any
// result type from other panels.
class WindowFamily : public Panel {
    MG_CLASS(WindowFamily, "Veltrane.Core");

public:
    WindowFamily();
    WindowFamily(const WindowFamily&) = delete;
    WindowFamily& operator=(const WindowFamily&) = delete;
    ~WindowFamily() override;

    // Every window alive in the process, in no set order (the bot follows the one in front).
    static const std::vector<WindowFamily*>& Live() noexcept;

private:
    size_t _liveSlot = 0;
    using Registry = Platform::LiveList<WindowFamily, &WindowFamily::_liveSlot>;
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
        _result = Platform::TaskCompletionSource<TResult>();
    }
    void Dispose() override { Panel::Dispose(); }

    // Shows the window and gives its result once it starts hiding (hideImmediately; what the
    // game's callers pass) or once it has hidden.
    // The window's own operation: a caller that goes away stops waiting, the window goes on.
    Platform::Task<TResult> ShowAndWaitResult(bool hideImmediately) {
        co_await Platform::KeepOwnLife();
        // The result's task is held by this frame: read after the wait without touching the
        // window, which may be gone by then (its source cancels the task if it goes without one).
        const Platform::Task<TResult> result = _result.GetTask();
        const TResult dismissal = DismissalResult();
        co_await ShowAndWaitHideAsync(hideImmediately);
        co_return result.IsCompletedSuccessfully() ? result.Result() : dismissal;
    }

    bool HasResult() const noexcept { return _result.IsCompleted(); }

protected:
    // Stores the result and hides the window (the virtual hide, so a window's own override
    // runs); completes when that hide does. Later calls are ignored.
    virtual Platform::Task<> SetResult(TResult result) {
        if (!_result.TrySetResult(std::move(result))) {
            co_return;
        }
        co_await HideAsync();
    }

    // The result of a window that ends without one; the default value unless the window says.
    virtual TResult DismissalResult() const { return TResult{}; }

private:
    Platform::TaskCompletionSource<TResult> _result;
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
