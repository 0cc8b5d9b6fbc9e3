#include "flows/scenes/MenuManager.h"

namespace Veltrane::App::Scenes {

void MenuManager::Construct(Platform::CancellationToken cancellationToken, std::shared_ptr<MenuToken> menuToken) {
    _cancellationToken = std::move(cancellationToken);
    _menuToken = std::move(menuToken);
}

void MenuManager::FinishGame(MenuToken::Type tokenType) { _menuToken->Finish(tokenType); }

} // namespace Veltrane::App::Scenes
