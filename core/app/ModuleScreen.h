#pragma once

#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <functional>
#include <string>

namespace Platform {
class Scene;
}

namespace Veltrane::Core {

// What a module's screen shares: a screen-space canvas of its own (drawn first) that carries the
// screen, and one button that ends the module. A screen builds its looks on Create's canvas and
// wires the button in its Construct:
//
//   class MenuScreen final : public Core::ModuleScreen {
//       MG_CLASS(MenuScreen, "Veltrane.App.Scenes");
//       void Construct(std::shared_ptr<MenuManager> menu) { EndOnClick([menu] { menu->FinishGame(...); }); }
//   };
//   auto& screen = ModuleScreen::Create<MenuScreen>(scene, "MenuCanvas");
//   screen._endButton = &UiKit::MakeButton(screen.GetGameObject(), "Play", ButtonStyle::Primary);
class ModuleScreen : public Platform::Component, public Platform::IInjectable {
    MG_CLASS(ModuleScreen, "Veltrane.Core");

    // The canvas object `canvasName` in the scene, with a TScreen on it.
    template <class TScreen>
    static TScreen& Create(Platform::Scene scene, std::string canvasName) {
        return NewCanvas(scene, std::move(canvasName)).AddComponent<TScreen>();
    }

    // The button that ends the module.
    Platform::Ref<Platform::Button> _endButton;

protected:
    // Runs `end` on each click of the end button while the screen lives.
    void EndOnClick(std::function<void()> end);

private:
    static Platform::GameObject& NewCanvas(Platform::Scene scene, std::string name);
};

} // namespace Veltrane::Core
