#pragma once

#include "battle/session/GameToken.h"
#include "battle/time/TimeScaleManager.h"
#include "gamedata/vocabularies/FailType.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Subject.h"

#include <exception>
#include <memory>
#include <string>

namespace Veltrane::App::Scenes::Game {

// The signal board of a running battle: who lost, how, and whether it goes on. Board objects
// listen to it; the wall fails through it.
class SessionManager {
public:
    MG_TYPE_NAME(SessionManager, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager) { _timeScaleManager = std::move(timeScaleManager); }

    App::FailType FailType() const noexcept { return _failType; }
    const Platform::Subject<App::FailType>& OnContinue() const noexcept { return _continue; }
    const Platform::Subject<App::FailType>& OnFail() const noexcept { return _fail; }

    // The play phase's outcome is reported to this token.
    void Initialize(std::shared_ptr<GameToken> gameToken);
    // Records the reason, ends the play phase, tells the board and stops the battle clock. A fail
    // while one is being handled changes nothing (the clock is paused once per fail).
    void Fail(App::FailType failType);
    // The battle goes on after a revive: the recorded reason goes out and the clock runs again.
    void Continue();
    // ... with the next play phase's token.
    void Continue(std::shared_ptr<GameToken> gameToken);
    // The level is won: the play phase ends with the win.
    void Win();

    // A part of the battle broke (a spawner run threw): the current play phase, and any later
    // one, ends with the error, so the battle leaves instead of waiting forever.
    void Fault(std::exception_ptr error);
    bool IsFaulted() const noexcept { return static_cast<bool>(_fault); }
    // Runs a step of the battle that nobody awaits: an error in it is logged under `who` and
    // faults the battle, instead of leaving it waiting forever; a cancellation passes through.
    Platform::Task<> FaultOnError(std::string who, Platform::Task<> step);

    bool IsFailing() const noexcept { return _failing; }

private:
    App::FailType _failType = App::FailType::None;
    Platform::Subject<App::FailType> _continue;
    Platform::Subject<App::FailType> _fail;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
    std::shared_ptr<GameToken> _gameToken;
    // The battle clock's hold from a fail to the revive.
    PauseHandle _failPause;
    bool _failing = false;
    std::exception_ptr _fault;
};

} // namespace Veltrane::App::Scenes::Game
