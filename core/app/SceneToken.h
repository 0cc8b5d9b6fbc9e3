#pragma once

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/TypeName.h"

#include <exception>

namespace Veltrane::Core {

// The awaitable outcome of a module scene: the module finishes it, the application awaits it.
class SceneToken {
public:
    MG_TYPE_NAME(SceneToken, "Veltrane.Core");

    SceneToken() = default;
    SceneToken(const SceneToken&) = delete;
    SceneToken& operator=(const SceneToken&) = delete;
    virtual ~SceneToken() = default;

    // Completes once the token is finished.
    Platform::Task<> WaitForResult() const { return WaitFor(_complete.GetTask()); }
    // The first call completes the token; later ones do nothing.
    void Finish() { _complete.TrySetResult(true); }
    // Ends the module with an error for the shell to recover from: the wait throws it. Nothing
    // once the token is finished.
    void Fail(std::exception_ptr error) { _complete.TrySetException(std::move(error)); }
    bool IsFinished() const noexcept { return _complete.IsCompleted(); }

private:
    static Platform::Task<> WaitFor(Platform::Task<bool> signal) { co_await signal; }

    Platform::TaskCompletionSource<bool> _complete;
};

// A token with a result. A later Finish(result) still overwrites Result (the caller reads the
// last value written before it looks).
template <class TResult>
class SceneTokenOf : public SceneToken {
public:
    using ResultType = TResult;

    TResult Result{};

    void Finish(TResult result) {
        Result = result;
        SceneToken::Finish();
    }
    using SceneToken::Finish;
};

} // namespace Veltrane::Core
