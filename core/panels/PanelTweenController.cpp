#include "core/panels/PanelTweenController.h"

#include "platform/anim/SceneTweens.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

#include <algorithm>

namespace Veltrane::Core {

float PanelTweenController::PlayForwardTimed(const List& list) {
    float longest = 0.0f;
    for (const auto& entry : list) {
        Platform::TweenAnimation* animation = entry.Get();
        if (animation == nullptr) {
            continue;
        }
        if (!animation->HasCreatedTween()) {
            animation->CreateTween();
        }
        animation->PlayForward();
        longest = std::max(longest, animation->Duration() + animation->Delay());
    }
    return longest;
}

Platform::Task<> PanelTweenController::TimedWait(float seconds) {
    // Scaled time, counted at the frame update; nothing cancels it.
    co_await Platform::Delay(seconds, Platform::Clock::Scaled);
}

Platform::Task<> PanelTweenController::Show(Platform::CancellationToken cancellationToken, std::string name) {
    // A run without tweens (a tool, a bare test world) shows and hides at once.
    if (_showTweenAnimation.empty() || !Platform::TweensPlay()) {
        return Platform::CompletedTask();
    }
    if (IsSeparateMode()) {
        return TimedWait(PlayForwardTimed(_showTweenAnimation));
    }
    _progress->name = std::move(name);
    // A hide still running backwards never gets its rewinds once these tweens restart: only the
    // animations started now are waited for (and the hide's wait ends with them).
    _progress->tweenInProgress = 0;
    for (const auto& entry : _showTweenAnimation) {
        Platform::TweenAnimation* animation = entry.Get();
        if (animation == nullptr) {
            continue;
        }
        ++_progress->tweenInProgress;
        animation->CreateTween();
        animation->Restart(true);
        animation->SetAutoKill(false);
        animation->SetOnComplete([progress = _progress] { --progress->tweenInProgress; });
        animation->PlayForward();
    }
    return Await(_progress, _showTweenAnimation.size(), std::move(cancellationToken));
}

Platform::Task<> PanelTweenController::Hide(Platform::CancellationToken cancellationToken) {
    if (!Platform::TweensPlay()) {
        return Platform::CompletedTask();
    }
    if (IsSeparateMode()) {
        return TimedWait(PlayForwardTimed(_hideTweenAnimation));
    }
    if (_showTweenAnimation.empty()) {
        return Platform::CompletedTask();
    }
    // The same for a show still running forward: its completions never come once these tweens
    // turn back.
    _progress->tweenInProgress = 0;
    for (const auto& entry : _showTweenAnimation) {
        Platform::TweenAnimation* animation = entry.Get();
        if (animation == nullptr) {
            continue;
        }
        ++_progress->tweenInProgress;
        animation->SetOnRewind([progress = _progress] { --progress->tweenInProgress; });
        animation->PlayBackwards();
    }
    return HideReversible(_progress, _showTweenAnimation, std::move(cancellationToken));
}

Platform::Task<> PanelTweenController::HideReversible(std::shared_ptr<Progress> progress, List shows,
                                                      Platform::CancellationToken cancellationToken) {
    co_await Await(progress, shows.size(), cancellationToken);
    for (const auto& entry : shows) {
        if (Platform::TweenAnimation* animation = entry.Get()) {
            animation->Kill(false);
        }
    }
}

Platform::Task<> PanelTweenController::Await(std::shared_ptr<Progress> progress, size_t expected,
                                             Platform::CancellationToken cancellationToken) {
    if (progress->tweenInProgress < static_cast<int>(expected)) {
        Platform::Log::Error(Platform::Format("{0} {1} ", progress->name, progress->tweenInProgress));
    }
    while (!cancellationToken.IsCancellationRequested() && progress->tweenInProgress > 0) {
        co_await Platform::NextFrame();
    }
}

} // namespace Veltrane::Core
