#pragma once

#include "core/app/MenuToken.h"
#include "core/app/ModuleScreen.h"
#include "platform/async/CancellationToken.h"
#include "platform/base/TypeName.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/TypeInfo.h"
#include "platform/input/Input.h"

#include <memory>

namespace Veltrane::App::Scenes {

// The menu scene's manager: the menu ends only through FinishGame. Until the home screen exists,
// the play button of the menu's screen and the Return key play.
class MenuManager : public Platform::ITickable, public Core::IModuleEnd {
public:
    MG_TYPE_NAME(MenuManager, "Veltrane.App.Scenes");
    using Interfaces = Platform::InterfaceList<Platform::ITickable, Core::IModuleEnd>;

    void Construct(Platform::CancellationToken cancellationToken, std::shared_ptr<MenuToken> menuToken, Platform::Input* input);

    // Completes the module's token with `tokenType`.
    void FinishGame(MenuToken::Type tokenType);
    // The play button: the game.
    void EndModule() override { FinishGame(MenuToken::Type::Game); }

    void Tick() override;

private:
    Platform::CancellationToken _cancellationToken;
    std::shared_ptr<MenuToken> _menuToken;
    Platform::Input* _input = nullptr; // none in a run without input
};

} // namespace Veltrane::App::Scenes
