#pragma once

#include "battle/SceneToken.h"
#include "battle/flows/IFailFlow.h"
#include "battle/flows/IWinLevelFlow.h"
#include "gamedata/levels/LevelsReport.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes::Game {

enum class FinisherResult : int { Continue = 0, Menu = 1, Close = 2 };
MG_ENUM_NAMED(FinisherResult, "Result", Continue, Menu, Close);

// Ends a play phase: runs the fail or the win flow (made per use) and finishes the battle scene.
class GameSceneFinisher {
public:
    MG_TYPE_NAME(GameSceneFinisher, "Veltrane.App.Scenes.Game");
    using Result = FinisherResult;

    void Construct(std::shared_ptr<SceneToken> sceneToken, Platform::Factory<std::shared_ptr<IFailFlow>>* failFlows,
                   Platform::Factory<std::shared_ptr<IWinLevelFlow>>* winLevelFlows);

    Platform::Task<Result> FailLevel();
    // The flow stays with the caller, who disposes it with the scene.
    Platform::Task<std::shared_ptr<IWinLevelFlow>> WinLevel(Core::LevelsReport levelsReport);
    // Finishes the battle scene token with Menu.
    void ExitGame();
    // False at once without a running fail flow; else whether the player left through it.
    Platform::Task<bool> IsLevelFailed(Platform::CancellationToken cancellationToken);

private:
    std::shared_ptr<SceneToken> _sceneToken;
    Platform::Factory<std::shared_ptr<IFailFlow>>* _failFlows = nullptr;
    Platform::Factory<std::shared_ptr<IWinLevelFlow>>* _winLevelFlows = nullptr;
    std::optional<Platform::TaskCompletionSource<IFailFlow::Result>> _failTaskCompletionSource;
};

} // namespace Veltrane::App::Scenes::Game
