#pragma once

#include "flows/scenes/MenuManager.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <memory>

namespace Platform {
class Scene;
}

namespace Veltrane::App::Scenes {

// The menu module's screen until the real home screen arrives: the game's name and a play
// button that ends the menu the way the Return key does.
class MenuScreen : public Platform::Component, public Platform::IInjectable {
    MG_INJECTABLE(MenuScreen)
public:
    MG_TYPE_NAME(MenuScreen, "Veltrane.App.Scenes");

    static constexpr const char* TitleText = "Mossgate";
    static constexpr const char* PlayLabel = "Play";

    void Construct(std::shared_ptr<MenuManager> menuManager);

    // The screen-space canvas "MenuCanvas" with the title and "PlayButton".
    static MenuScreen& Build(Platform::Scene scene);

    Platform::Ref<Platform::Button> _playButton;

private:
    std::shared_ptr<MenuManager> _menuManager;
};

} // namespace Veltrane::App::Scenes
