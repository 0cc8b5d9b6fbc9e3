#pragma once

#include "core/panels/IPrimaryAction.h"
#include "core/panels/Window.h"
#include "core/systempanels/SystemPanelsController.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "services/analytics/AnalyticsController.h"

#include <memory>
#include <optional>

namespace Veltrane::App::Scenes {

// The offer to go on with the level the player left: Ok plays it on from its saved stage, Close
// drops it.
class ContinueGameWindow final : public Core::Window, public Core::IPrimaryAction {
    MG_CLASS(ContinueGameWindow, "Veltrane.App.Scenes");

    // The window dims the screen from its making until its answer.
    void Construct(std::optional<Platform::Ref<Core::SystemPanelsController>> systemPanelsController,
                   std::optional<std::shared_ptr<AnalyticsController>> analyticsController) {
        _analyticsController = analyticsController.value_or(nullptr);
        if (systemPanelsController) {
            if (Core::SystemPanelsController* system = systemPanelsController->Get()) {
                _background = system->LoadPanelsBackground(nullptr, true);
            }
        }
    }

    // Authored.
    Platform::Ref<Platform::Button> _continueButton;
    Platform::Ref<Platform::Button> _closeButton;

    void Initialize() override;

    // A player on a level's way goes on with it.
    Platform::Button* PrimaryAction() override { return _continueButton.Get(); }
    // The back key closes it, as its button does.
    void Back();

private:
    void Answer(Result result);

    std::shared_ptr<AnalyticsController> _analyticsController;
    Core::PanelsBackgroundHandle _background;
    bool _answered = false;
};

} // namespace Veltrane::App::Scenes
