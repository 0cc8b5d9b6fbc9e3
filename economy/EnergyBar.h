#pragma once

#include "economy/CurrencyPanel.h"
#include "economy/EnergyServant.h"
#include "economy/GetEnergyWindowController.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltrane::App {

// The energy counter: "{cur}/{max}" and the countdown to the next point ("Full" when none is due).
// The texts change only when what they show changes, so a frame that shows the same allocates
// nothing.
class EnergyBar final : public CurrencyPanel {
    MG_CLASS(EnergyBar, "Veltrane.App");

    // Authored, both optional.
    Platform::Ref<Platform::Text> _livesText;
    Platform::Ref<Platform::Text> _timerText;

    void Construct(std::shared_ptr<EnergyServant> energyServant,
                   std::optional<std::shared_ptr<GetEnergyWindowController>> getEnergyWindowController);

    // Redraws when the count or the shown second changed.
    void UpdateUI();

protected:
    void Update() override { UpdateUI(); }
    // Opens the get-energy window.
    void Click() override;

private:
    std::shared_ptr<EnergyServant> _energyServant;
    std::shared_ptr<GetEnergyWindowController> _getEnergyWindowController;
    int32_t _shownLives = -1;
    int32_t _shownMax = -1;
    // Whole seconds left, or -1 for "Full".
    int64_t _shownRemaining = -2;
};

} // namespace Veltrane::App
