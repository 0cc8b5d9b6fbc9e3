#pragma once

#include "platform/anim/Tween.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

#include <vector>

namespace Platform {

// What a wait on tweens does when its token is cancelled.
enum class TweenCancelBehaviour {
    KillAndCancel, // the tween is killed where it stands; the wait ends with OperationCanceledException
    Kill,          // the tween is killed where it stands; the wait ends normally
    Complete,      // the tween jumps to its end (OnComplete runs); the wait ends normally
};

// Completes when the tween completes. A tween killed before completing ends the wait with
// OperationCanceledException, so the wait never hangs (also when the engine goes away). An
// inactive tween, or one that is complete and not playing backwards, completes at once; a
// cancelled token is handled at once. Waiting on a tween inside a sequence does not kill it on
// cancellation (it belongs to the sequence); the wait just ends.
Task<> AwaitTween(const Tween& tween, CancellationToken token = {}, TweenCancelBehaviour onCancel = TweenCancelBehaviour::KillAndCancel);

// Completes when every tween has; the first one killed, or the token, ends it. On cancellation
// each tween is treated as onCancel says.
Task<> AwaitTweens(const std::vector<Tween>& tweens, CancellationToken token = {},
                   TweenCancelBehaviour onCancel = TweenCancelBehaviour::KillAndCancel);

} // namespace Platform
