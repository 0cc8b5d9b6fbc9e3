/*
 * Records how the current play phase ends and relays fails and revives to the board. A fail
 * finishes the token, publishes its reason and takes a clock pause; a revive clears the flag,
 * republishes that reason and releases the pause. A stored fault outlasts its token: one handed in
 * later, by Initialize or Continue, is faulted at once.
 */
#include "battle/session/SessionManager.h"

#include "battle/time/TimeScaleManager.h"
#include "platform/async/AsyncExceptions.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

namespace Veltrane::App::Scenes::Game {

void SessionManager::Initialize(std::shared_ptr<GameToken> gameToken) {
    _gameToken = std::move(gameToken);
    if (_fault && _gameToken) {
        _gameToken->Fault(_fault);
    }
}

void SessionManager::Fault(std::exception_ptr error) {
    if (_fault) {
        return;
    }
    _fault = std::move(error);
    if (_gameToken) {
        _gameToken->Fault(_fault);
    }
}

Platform::Task<> SessionManager::FaultOnError(std::string who, Platform::Task<> step) {
    try {
        co_await std::move(step);
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        Platform::Log::Error(who + ": " + Platform::Describe(std::current_exception()));
        Fault(std::current_exception());
    }
}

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
        _failPause = _timeScaleManager->RequestPause();
    }
}

void SessionManager::Continue(std::shared_ptr<GameToken> gameToken) {
    // The new token is in place before the revive goes out, so a subscriber that ends the phase at
    // once reaches this token and not the finished one.
    _gameToken = std::move(gameToken);
    Continue();
    if (_fault && _gameToken) {
        _gameToken->Fault(_fault);
    }
}

void SessionManager::Win() {
    if (_gameToken) {
        _gameToken->Finish(GameResult::WinLevel);
    }
}

void SessionManager::Continue() {
    _failing = false;
    _continue.OnNext(_failType);
    _failPause.Release();
}

} // namespace Veltrane::App::Scenes::Game
