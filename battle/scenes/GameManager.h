#pragma once

#include "battle/session/GameSceneFinisher.h"
#include "battle/SceneToken.h"
#include "core/app/ModuleScreen.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <memory>

namespace Veltrane::App::Scenes {

// The battle's outer loop. It leaves the battle by finishing the scene token with Menu; until
// the pause window exists, the Escape key and the leave button of the battle's screen leave.
class GameManager : public Platform::ITickable, public Core::IModuleEnd {
public:
    MG_TYPE_NAME(GameManager, "Veltrane.App.Scenes");
    using Interfaces = Platform::InterfaceList<Platform::ITickable, Core::IModuleEnd>;

    void Construct(std::shared_ptr<GameSceneFinisher> gameSceneFinisher, std::shared_ptr<SceneToken> sceneToken);

    // Leaves the battle to the menu.
    void ExitGame();
    // The leave button.
    void EndModule() override { ExitGame(); }

    void Tick() override;

private:
    std::shared_ptr<GameSceneFinisher> _gameSceneFinisher;
    std::shared_ptr<SceneToken> _sceneToken;
};

} // namespace Veltrane::App::Scenes
