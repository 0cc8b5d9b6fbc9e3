/*
 * Lets a task wait for tweens to end. AwaitTween answers at once where the outcome is already
 * known; otherwise a shared wait is ended by whichever comes first, the tween's end listener or
 * the token's callback. Both go through the Try methods of one completion source, so the later of
 * the two changes nothing.
 */
#include "platform/anim/TweenAwait.h"

#include "platform/async/TaskCompletionSource.h"
#include "platform/async/WhenAll.h"

#include <memory>

namespace Platform {

namespace {

struct TweenWait {
    TaskCompletionSource<> source;
    CancellationRegistration registration;
    TweenCancelBehaviour onCancel = TweenCancelBehaviour::KillAndCancel;
    bool byToken = false;

    void End(bool normally) {
        if (normally) {
            source.TrySetResult();
        } else {
            source.TrySetCanceled();
        }
    }
};

// Applies the cancel behaviour to the tween itself.
void Stop(Tween tween, TweenCancelBehaviour onCancel) {
    if (tween.IsNested()) {
        return;
    }
    if (onCancel == TweenCancelBehaviour::Complete) {
        tween.Complete();
    } else {
        tween.Kill(false);
    }
}

Task<> Finished(bool normally) {
    TaskCompletionSource<> source;
    if (normally) {
        source.TrySetResult();
    } else {
        source.TrySetCanceled();
    }
    return source.GetTask();
}

} // namespace

Task<> AwaitTween(const Tween& tween, CancellationToken token, TweenCancelBehaviour onCancel) {
    if (token.IsCancellationRequested()) {
        Stop(tween, onCancel);
        return Finished(onCancel != TweenCancelBehaviour::KillAndCancel);
    }
    // A finished tween that is not running backwards has no end left to report, so a listener on
    // it could wait forever.
    if (!tween.IsActive() || (tween.IsComplete() && !tween.IsBackwards())) {
        return Finished(true);
    }
    auto wait = std::make_shared<TweenWait>();
    wait->onCancel = onCancel;
    Task<> task = wait->source.GetTask();
    tween.AddEndListener([wait](bool completed) {
        wait->registration.Dispose();
        wait->End(completed || (wait->byToken && wait->onCancel != TweenCancelBehaviour::KillAndCancel));
    });
    if (token.CanBeCanceled()) {
        // The tween owns the wait; the token only looks at it.
        std::weak_ptr<TweenWait> weak = wait;
        wait->registration = token.Register([weak, tween] {
            const auto w = weak.lock();
            if (!w) {
                return;
            }
            // Must be set before Stop: killing the tween runs the end listener at once with
            // completed false, and the flag is what lets Kill still end the wait normally.
            w->byToken = true;
            Stop(tween, w->onCancel);
            // Needed for a nested tween, which Stop leaves running, so its listener has not fired
            // yet.
            w->End(w->onCancel != TweenCancelBehaviour::KillAndCancel);
        });
    }
    return task;
}

Task<> AwaitTweens(const std::vector<Tween>& tweens, CancellationToken token, TweenCancelBehaviour onCancel) {
    std::vector<Task<>> waits;
    waits.reserve(tweens.size());
    for (const auto& tween : tweens) {
        waits.push_back(AwaitTween(tween, token, onCancel));
    }
    return WhenAll(waits);
}

} // namespace Platform
