#pragma once

#include "core/app/MenuToken.h"
#include "core/app/ModuleScreen.h"
#include "platform/async/CancellationToken.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"

#include <memory>

namespace Veltrane::App::Scenes {

// The menu scene's manager: the menu ends only through FinishGame (the home screen's PLAY).
class MenuManager : public Core::IModuleEnd {
public:
    MG_TYPE_NAME(MenuManager, "Veltrane.App.Scenes");
    using Interfaces = Platform::InterfaceList<Core::IModuleEnd>;

    void Construct(Platform::CancellationToken cancellationToken, std::shared_ptr<MenuToken> menuToken);

    // Completes the module's token with `tokenType`.
    void FinishGame(MenuToken::Type tokenType);
    void EndModule() override { FinishGame(MenuToken::Type::Game); }

private:
    Platform::CancellationToken _cancellationToken;
    std::shared_ptr<MenuToken> _menuToken;
};

} // namespace Veltrane::App::Scenes
