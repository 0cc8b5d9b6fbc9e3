#include "flows/scenes/MenuManager.h"

#include "platform/input/Input.h"

namespace Veltrane::App::Scenes {

void MenuManager::Construct(Platform::CancellationToken cancellationToken, std::shared_ptr<MenuToken> menuToken) {
    _cancellationToken = std::move(cancellationToken);
    _menuToken = std::move(menuToken);
}

void MenuManager::FinishGame(MenuToken::Type tokenType) {
    _menuToken->Finish(tokenType);
}

} // namespace Veltrane::App::Scenes

namespace Veltrane::App::Scenes {

void MenuManager::Tick() {
    if (Platform::Input* input = Platform::Input::TryCurrent(); input != nullptr && input->GetKeyDown(Platform::KeyCode::Return)) {
        FinishGame(MenuToken::Type::Game);
    }
}

} // namespace Veltrane::App::Scenes
