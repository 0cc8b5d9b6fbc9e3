#pragma once

#include "core/app/ModuleScreen.h"
#include "flows/scenes/MenuManager.h"

#include <memory>

namespace Veltrane::App::Scenes {

// The menu module's screen until the real home screen arrives: the game's name and a play
// button that ends the menu the way the Return key does.
class MenuScreen final : public Core::ModuleScreen {
    MG_CLASS(MenuScreen, "Veltrane.App.Scenes");

    static constexpr const char* TitleText = "Mossgate";
    static constexpr const char* PlayLabel = "Play";

    void Construct(std::shared_ptr<MenuManager> menuManager);

    // The screen-space canvas "MenuCanvas" with the title and "PlayButton".
    static MenuScreen& Build(Platform::Scene scene);
};

} // namespace Veltrane::App::Scenes
