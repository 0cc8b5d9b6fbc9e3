#pragma once

#include "battle/scenes/GameSceneFinisher.h"
#include "battle/scenes/SceneToken.h"
#include "platform/base/TypeName.h"

#include <memory>

namespace Veltrane::App::Scenes {

// The battle's outer loop. It leaves the battle by finishing the scene token with Menu.
class GameManager {
public:
    MG_TYPE_NAME(GameManager, "Veltrane.App.Scenes");

    void Construct(std::shared_ptr<GameSceneFinisher> gameSceneFinisher, std::shared_ptr<SceneToken> sceneToken);

    // Leaves the battle to the menu.
    void ExitGame();

private:
    std::shared_ptr<GameSceneFinisher> _gameSceneFinisher;
    std::shared_ptr<SceneToken> _sceneToken;
};

} // namespace Veltrane::App::Scenes
