#pragma once

#include "platform/anim/TweenAnimation.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltrane::Core {

// Plays a panel's authored show and hide animations and lets the panel await them. The two
// lists pick the mode:
// - separate (the hide list has entries): a show plays the show list forward, a hide the hide
//   list; each waits the longest duration plus delay of what it played, in scaled time;
// - reversible (only the show list has entries): a show restarts the show list, a hide plays it
//   backwards; each waits, a frame at a time, until every animation it started has reported.
// Entries may be empty references. A show and a hide that overlap in the reversible mode share
// one count; the later of the two restarts it, so both waits end when its animations do (the
// earlier direction's callbacks never come once the tweens have turned).
class PanelTweenController {
public:
    std::vector<Platform::Ref<Platform::TweenAnimation>> _showTweenAnimation;
    std::vector<Platform::Ref<Platform::TweenAnimation>> _hideTweenAnimation;

    // `name` (the panel's class) only feeds a diagnostic line.
    Platform::Task<> Show(Platform::CancellationToken cancellationToken, std::string name);
    Platform::Task<> Hide(Platform::CancellationToken cancellationToken);

    // Animations of a reversible show or hide still running.
    int TweensInProgress() const noexcept { return _progress->tweenInProgress; }
    bool IsSeparateMode() const noexcept { return !_hideTweenAnimation.empty(); }

private:
    // Kept apart from the controller: the panel that holds it may be destroyed while a wait
    // runs, and the animations' callbacks and the wait then still find it.
    struct Progress {
        int tweenInProgress = 0;
        std::string name;
    };
    using List = std::vector<Platform::Ref<Platform::TweenAnimation>>;

    // Starts the list forward and gives the longest duration plus delay.
    static float PlayForwardTimed(const List& list);
    static Platform::Task<> TimedWait(float seconds);
    static Platform::Task<> Await(std::shared_ptr<Progress> progress, size_t expected, Platform::CancellationToken cancellationToken);
    static Platform::Task<> HideReversible(std::shared_ptr<Progress> progress, List shows, Platform::CancellationToken cancellationToken);

    std::shared_ptr<Progress> _progress = std::make_shared<Progress>();
};

} // namespace Veltrane::Core
