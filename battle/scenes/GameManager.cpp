#include "battle/scenes/GameManager.h"

#include "platform/input/Input.h"

namespace Veltrane::App::Scenes {

void GameManager::Construct(std::shared_ptr<GameSceneFinisher> gameSceneFinisher, std::shared_ptr<SceneToken> sceneToken) {
    _gameSceneFinisher = std::move(gameSceneFinisher);
    _sceneToken = std::move(sceneToken);
}

void GameManager::ExitGame() {
    _gameSceneFinisher->ExitGame();
    // Once more through the token itself; a finished token stays as it is.
    _sceneToken->Finish(SceneToken::Type::Menu);
}

} // namespace Veltrane::App::Scenes

namespace Veltrane::App::Scenes {

void GameManager::Tick() {
    if (Platform::Input* input = Platform::Input::TryCurrent(); input != nullptr && input->GetKeyDown(Platform::KeyCode::Escape)) {
        ExitGame();
    }
}

} // namespace Veltrane::App::Scenes
