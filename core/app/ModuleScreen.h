#pragma once

#include "core/panels/IPrimaryAction.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <memory>
#include <string>

namespace Platform {
class Scene;
}

namespace Veltrane::Core {

// How a module ends at its player's word (a play or leave button); its manager lists it among
// its interfaces.
class IModuleEnd {
public:
    virtual ~IModuleEnd() = default;
    virtual void EndModule() = 0;
};

// A module's screen: a screen-space canvas of its own (drawn first) and a button on it that ends
// the module through the module's IModuleEnd. The module's installer lays the screen out:
//
//   ModuleScreen& screen = ModuleScreen::Create(scene, "MenuCanvas");
//   screen._endButton = &UiKit::MakeButton(sprites, screen.GetGameObject(), "Play", ButtonStyle::Primary);
class ModuleScreen final : public Platform::Component, public Platform::IInjectable, public IPrimaryAction {
    MG_CLASS(ModuleScreen, "Veltrane.Core");

    // The canvas object `canvasName` in the scene, with the screen on it.
    static ModuleScreen& Create(Platform::Scene scene, std::string canvasName);

    void Construct(std::shared_ptr<IModuleEnd> moduleEnd);

    // Authored: the button that ends the module.
    Platform::Ref<Platform::Button> _endButton;

    // Play (or Return): what ends the module.
    Platform::Button* PrimaryAction() override { return _endButton.Get(); }
};

} // namespace Veltrane::Core
