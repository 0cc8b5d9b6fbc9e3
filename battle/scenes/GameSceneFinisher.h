#pragma once

#include "battle/SceneToken.h"
#include "platform/base/TypeName.h"

#include <memory>

namespace Veltrane::App::Scenes {

// Ends the battle scene: finishes its token.
class GameSceneFinisher {
public:
    MG_TYPE_NAME(GameSceneFinisher, "Veltrane.App.Scenes");

    void Construct(std::shared_ptr<SceneToken> sceneToken);

    // Finishes the battle scene token with Menu.
    void ExitGame();

private:
    std::shared_ptr<SceneToken> _sceneToken;
};

} // namespace Veltrane::App::Scenes
