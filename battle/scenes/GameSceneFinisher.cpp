/*
 * Keeps the battle's scene token and finishes it with Menu on exit; Construct must come first.
 */
#include "battle/scenes/GameSceneFinisher.h"

namespace Veltrane::App::Scenes {

void GameSceneFinisher::Construct(std::shared_ptr<SceneToken> sceneToken) {
    _sceneToken = std::move(sceneToken);
}

void GameSceneFinisher::ExitGame() {
    _sceneToken->Finish(SceneToken::Type::Menu);
}

} // namespace Veltrane::App::Scenes
