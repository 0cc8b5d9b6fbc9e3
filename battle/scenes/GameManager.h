#pragma once

#include "battle/SceneToken.h"
#include "battle/flows/IWinLevelFlow.h"
#include "battle/health/HealthController.h"
#include "battle/rewards/LevelEndRecord.h"
#include "battle/session/GameToken.h"
#include "battle/session/SessionManager.h"
#include "battle/stages/GameSceneFinisher.h"
#include "battle/stages/GameSceneStarter.h"
#include "battle/stages/SessionController.h"
#include "core/app/ModuleScreen.h"
#include "gamedata/GameData.h"
#include "gamedata/LevelProgressData.h"
#include "gamedata/levels/LevelsGroupsProgressionServant.h"
#include "gamedata/levels/LevelsReport.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Task.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lazy.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "services/analytics/AnalyticsController.h"

#include <exception>
#include <memory>
#include <optional>

namespace Veltrane::App::Scenes {

// The battle's outer loop: starts the battle once, waits for each play phase to be lost or won,
// runs the fail flow (a revive goes on in the same scene) or the win flow, and always hands Menu
// back to the shell. The pause window's home is the way out (Escape opens the pause, the bottom
// bar's business).
class GameManager : public Platform::IInitializable, public Platform::IDisposable, public Core::IModuleEnd {
public:
    MG_TYPE_NAME(GameManager, "Veltrane.App.Scenes");
    using Interfaces = Platform::InterfaceList<Platform::IInitializable, Platform::IDisposable, Core::IModuleEnd>;

    void Construct(std::shared_ptr<Game::GameSceneFinisher> gameSceneFinisher, std::shared_ptr<SceneToken> sceneToken,
                   std::shared_ptr<Game::GameSceneStarter> gameSceneStarter, std::shared_ptr<Game::SessionManager> sessionManager,
                   std::shared_ptr<Game::SessionController> sessionController, std::shared_ptr<LevelProgressData> levelProgressData,
                   std::shared_ptr<GameData> gameData, std::shared_ptr<Core::LevelsGroupsProgressionServant> levelsGroupsProgressionServant,
                   std::shared_ptr<AnalyticsController> analyticsController, Platform::Lazy<Game::HealthController> healthController,
                   std::shared_ptr<Game::LevelEndRecord> levelEndRecord);

    void Initialize() override;
    // Leaves the battle to the menu: one failed attempt, the saved level cleared (with the lose
    // rewards after a lost battle). Once.
    void ExitGame();
    void ExitGame(bool withLoseRewards);
    void EndModule() override { ExitGame(); }
    void Dispose() override;

    // Play phases so far (tests and traces).
    int PhaseCount() const noexcept { return _phases; }

private:
    Platform::Task<> PlayLevel();
    // A start or a play phase ended with an error: logged, and the battle goes back to the menu.
    void LeaveBroken(const char* what, const std::exception_ptr& error);

    std::shared_ptr<Game::GameSceneFinisher> _gameSceneFinisher;
    std::shared_ptr<SceneToken> _sceneToken;
    std::shared_ptr<Game::GameSceneStarter> _gameSceneStarter;
    std::shared_ptr<Game::SessionManager> _sessionManager;
    std::shared_ptr<Game::SessionController> _sessionController;
    std::shared_ptr<LevelProgressData> _levelProgressData;
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<Core::LevelsGroupsProgressionServant> _levelsGroupsProgressionServant;
    std::shared_ptr<AnalyticsController> _analyticsController;
    Platform::Lazy<Game::HealthController> _healthController;
    std::shared_ptr<Game::LevelEndRecord> _levelEndRecord;
    std::shared_ptr<Game::GameToken> _gameToken;
    std::shared_ptr<Game::IWinLevelFlow> _winFlow;
    std::optional<Core::LevelsReport> _completeLevelReport;
    bool _exited = false;
    int _phases = 0;
    Platform::Lifetime _life;
};

} // namespace Veltrane::App::Scenes
