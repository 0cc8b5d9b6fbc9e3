#include "battle/session/SessionManager.h"

#include "battle/time/TimeScaleManager.h"

namespace Veltrane::App::Scenes::Game {

void SessionManager::Fail(App::FailType failType) {
    _failType = failType;
    _fail.OnNext(failType);
    if (_timeScaleManager) {
        _timeScaleManager->Pause(true);
    }
}

void SessionManager::Continue() {
    _continue.OnNext(_failType);
    if (_timeScaleManager) {
        _timeScaleManager->Pause(false);
    }
}

} // namespace Veltrane::App::Scenes::Game
