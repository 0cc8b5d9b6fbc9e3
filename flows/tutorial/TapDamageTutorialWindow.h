#pragma once

#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

#include <optional>
#include <string_view>

namespace Platform {
class PrefabRegistry;
class SpriteLibrary;
} // namespace Platform

namespace Veltrane::App::Scenes {

// The one-button explanation of the introductory tutorial: how a shot is aimed. It dims the
// screen from its making, and its continue button closes it with Ok.
class TapDamageTutorialWindow final : public Core::Window, public Core::IPrimaryAction {
    MG_CLASS(TapDamageTutorialWindow, "Veltrane.App.Scenes");

    void Construct(std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController) {
        if (systemPanelsController) {
            _systemPanelsController = *systemPanelsController;
            if (Core::SystemPanelsController* system = _systemPanelsController.Get()) {
                _background = system->LoadPanelsBackground(nullptr, true);
            }
        }
    }

    // Authored.
    Platform::Ref<Platform::Button> ContinueButton;

    void Initialize() override;

    Platform::Button* PrimaryAction() override { return ContinueButton.Get(); }

    static constexpr std::string_view TemplateKey = "UI/Tutorials/TapDamageTutorialWindow";
    // Its look, unless the registry has one.
    static void RegisterTemplate(Platform::PrefabRegistry& prefabs, Platform::SpriteLibrary* sprites);

private:
    Platform::Ref<Core::SystemPanelsController> _systemPanelsController;
    Core::PanelsBackgroundHandle _background;
    bool _continued = false;
};

} // namespace Veltrane::App::Scenes
