#include "battle/session/SessionManager.h"

#include "battle/time/TimeScaleManager.h"

namespace Veltrane::App::Scenes::Game {

void SessionManager::Fail(App::FailType failType) {
    if (_failing) {
        return;
    }
    _failing = true;
    _failType = failType;
    if (_gameToken) {
        _gameToken->Finish(GameResult::FailLevel);
    }
    _fail.OnNext(failType);
    if (_timeScaleManager) {
        _timeScaleManager->Pause(true);
    }
}

void SessionManager::Continue(std::shared_ptr<GameToken> gameToken) {
    _gameToken = std::move(gameToken);
    Continue();
}

void SessionManager::Win() {
    if (_gameToken) {
        _gameToken->Finish(GameResult::WinLevel);
    }
}

void SessionManager::Continue() {
    _failing = false;
    _continue.OnNext(_failType);
    if (_timeScaleManager) {
        _timeScaleManager->Pause(false);
    }
}

} // namespace Veltrane::App::Scenes::Game
