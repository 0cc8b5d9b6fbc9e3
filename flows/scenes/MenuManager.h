#pragma once

#include "core/app/MenuToken.h"
#include "platform/async/CancellationToken.h"
#include "platform/base/TypeName.h"

#include <memory>

namespace Veltrane::App::Scenes {

// The menu scene's manager: the menu ends only through FinishGame.
class MenuManager {
public:
    MG_TYPE_NAME(MenuManager, "Veltrane.App.Scenes");

    void Construct(Platform::CancellationToken cancellationToken, std::shared_ptr<MenuToken> menuToken);

    // Completes the module's token with `tokenType`.
    void FinishGame(MenuToken::Type tokenType);

private:
    Platform::CancellationToken _cancellationToken;
    std::shared_ptr<MenuToken> _menuToken;
};

} // namespace Veltrane::App::Scenes
