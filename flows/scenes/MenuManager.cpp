#include "flows/scenes/MenuManager.h"

#include "platform/input/Input.h"

namespace Veltrane::App::Scenes {

void MenuManager::Construct(Platform::CancellationToken cancellationToken, std::shared_ptr<MenuToken> menuToken, Platform::Input* input) {
    _cancellationToken = std::move(cancellationToken);
    _menuToken = std::move(menuToken);
    _input = input;
}

void MenuManager::FinishGame(MenuToken::Type tokenType) {
    _menuToken->Finish(tokenType);
}

} // namespace Veltrane::App::Scenes

namespace Veltrane::App::Scenes {

void MenuManager::Tick() {
    if (_input != nullptr && _input->GetKeyDown(Platform::KeyCode::Return)) {
        FinishGame(MenuToken::Type::Game);
    }
}

} // namespace Veltrane::App::Scenes
