#pragma once

#include "gamedata/vocabularies/FailType.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Subject.h"

namespace Veltrane::App::Scenes::Game {

class TimeScaleManager;

// The signal board of a running battle: who lost, how, and whether it goes on. Board objects
// listen to it; the wall fails through it.
class SessionManager {
public:
    MG_TYPE_NAME(SessionManager, "Veltrane.App.Scenes.Game");

    void Construct(std::shared_ptr<TimeScaleManager> timeScaleManager) { _timeScaleManager = std::move(timeScaleManager); }

    App::FailType FailType() const noexcept { return _failType; }
    const Platform::Subject<App::FailType>& OnContinue() const noexcept { return _continue; }
    const Platform::Subject<App::FailType>& OnFail() const noexcept { return _fail; }

    // Records the reason, tells the board and stops the battle clock.
    void Fail(App::FailType failType);
    // The battle goes on after a revive: the recorded reason goes out and the clock runs again.
    void Continue();

private:
    App::FailType _failType = App::FailType::None;
    Platform::Subject<App::FailType> _continue;
    Platform::Subject<App::FailType> _fail;
    std::shared_ptr<TimeScaleManager> _timeScaleManager;
};

} // namespace Veltrane::App::Scenes::Game
