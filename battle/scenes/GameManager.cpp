#include "battle/scenes/GameManager.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/Waits.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"

#include <cmath>
#include <exception>

namespace Veltrane::App::Scenes {

void GameManager::Construct(std::shared_ptr<Game::GameSceneFinisher> gameSceneFinisher, std::shared_ptr<SceneToken> sceneToken,
                            std::shared_ptr<Game::GameSceneStarter> gameSceneStarter, std::shared_ptr<Game::SessionManager> sessionManager,
                            std::shared_ptr<Game::SessionController> sessionController,
                            std::shared_ptr<LevelProgressData> levelProgressData, std::shared_ptr<GameData> gameData,
                            std::shared_ptr<Core::LevelsGroupsProgressionServant> levelsGroupsProgressionServant,
                            std::shared_ptr<AnalyticsController> analyticsController,
                            Platform::Lazy<Game::HealthController> healthController, std::shared_ptr<Game::LevelEndRecord> levelEndRecord) {
    _gameSceneFinisher = std::move(gameSceneFinisher);
    _sceneToken = std::move(sceneToken);
    _gameSceneStarter = std::move(gameSceneStarter);
    _sessionManager = std::move(sessionManager);
    _sessionController = std::move(sessionController);
    _levelProgressData = std::move(levelProgressData);
    _gameData = std::move(gameData);
    _levelsGroupsProgressionServant = std::move(levelsGroupsProgressionServant);
    _analyticsController = std::move(analyticsController);
    _healthController = std::move(healthController);
    _levelEndRecord = std::move(levelEndRecord);
}

void GameManager::Initialize() {
    _sessionController->OnLevelComplete().First().Subscribe(_life, [this](const Core::LevelsReport& report) {
        _completeLevelReport = report;
        _analyticsController->LevelCompleted(report);
    });
    _analyticsController->LevelOpen();
    _life.StartTask(PlayLevel());
}

Platform::Task<> GameManager::PlayLevel() {
    std::exception_ptr broken;
    try {
        _gameSceneStarter->StartGame();
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        broken = std::current_exception();
    }
    if (broken) {
        // Left on the next frame: the shell is still loading the scene inside this call.
        co_await Platform::NextFrame();
        LeaveBroken("The battle could not start: ", broken);
        co_return;
    }
    _gameToken = std::make_shared<Game::GameToken>();
    _sessionManager->Initialize(_gameToken);
    if (_levelEndRecord->IsReviveOffered()) {
        // Killed with the fail window open: the wall is down again and the offer stands as it was.
        Game::HealthController& health = *_healthController.Get();
        health.RemoveLives(static_cast<int>(std::ceil(health.Health.Value())) + 1);
    }
    while (true) {
        ++_phases;
        std::shared_ptr<Game::GameToken> token = _gameToken;
        try {
            co_await token->Token();
        } catch (const Platform::OperationCanceledException&) {
            throw;
        } catch (...) {
            broken = std::current_exception();
        }
        if (broken) {
            LeaveBroken("The battle could not go on: ", broken);
            co_return;
        }
        if (token->Result() == Game::GameResult::WinLevel) {
            // The level count, the group, the cleared state and the rewards land together.
            _levelEndRecord->Win();
            _winFlow = co_await _gameSceneFinisher->WinLevel(_completeLevelReport.value_or(Core::LevelsReport{}));
            _analyticsController->SetMenuSource("completed");
            _sceneToken->Finish(SceneToken::Type::Menu);
            co_return;
        }
        _analyticsController->LevelFailed(static_cast<int32_t>(std::trunc(_healthController.Get()->MaxLiveValue())));
        // Before the window: a kill while it is open brings it back instead of escaping the loss.
        _levelEndRecord->OfferRevive();
        const Game::GameSceneFinisher::Result result = co_await _gameSceneFinisher->FailLevel();
        if (result == Game::GameSceneFinisher::Result::Continue) {
            // One new token per revive, made current before anything acts again.
            _gameToken = std::make_shared<Game::GameToken>();
            _sessionManager->Continue(_gameToken);
            continue;
        }
        if (result == Game::GameSceneFinisher::Result::Menu) {
            // Set before the scene's token finishes: the menu may open inside that call.
            _analyticsController->SetMenuSource("lose");
            ExitGame(true);
        }
        co_return;
    }
}

void GameManager::ExitGame() { ExitGame(_levelEndRecord->IsReviveOffered()); }

void GameManager::ExitGame(bool withLoseRewards) {
    if (_exited) {
        return;
    }
    _exited = true;
    _levelEndRecord->Leave(withLoseRewards);
    _gameSceneFinisher->ExitGame();
    _sceneToken->Finish(SceneToken::Type::Menu);
}

void GameManager::LeaveBroken(const char* what, const std::exception_ptr& error) {
    Platform::Log::Error(what + Platform::Describe(error));
    if (_exited) {
        return;
    }
    // Not the player's loss: no attempt is counted and the saved stage stays for the menu.
    _exited = true;
    _gameSceneFinisher->ExitGame();
    _sceneToken->Finish(SceneToken::Type::Menu);
}

void GameManager::Dispose() {
    if (_winFlow) {
        _winFlow->Dispose();
        _winFlow.reset();
    }
    _life.End();
    _gameToken.reset();
}

} // namespace Veltrane::App::Scenes
