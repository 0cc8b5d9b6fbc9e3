/*
 * Shows the energy held by EnergyServant and the time to the next point. Update calls UpdateUI,
 * which polls the servant and compares the result with the values last shown before it touches a
 * text. A click goes to the window controller, if one was given.
 */
#include "economy/EnergyBar.h"

#include "economy/GetEnergyWindowController.h"
#include "platform/base/Format.h"

#include <cmath>

namespace Veltrane::App {

void EnergyBar::Construct(std::shared_ptr<EnergyServant> energyServant,
                          std::optional<std::shared_ptr<GetEnergyWindowController>> getEnergyWindowController) {
    _energyServant = std::move(energyServant);
    _getEnergyWindowController = getEnergyWindowController ? std::move(*getEnergyWindowController) : nullptr;
}

void EnergyBar::UpdateUI() {
    if (!_energyServant || IsDestroyed()) {
        return;
    }
    const int32_t max = _energyServant->MaxLives();
    const int32_t cur = _energyServant->CurrentLives();
    // The servant is polled because a change of the maximum must redraw the text too, not just a
    // spend or a gain.
    if (Platform::Text* lives = _livesText.Get(); lives != nullptr && (cur != _shownLives || max != _shownMax)) {
        lives->SetText(Platform::Format("{0}/{1}", cur, max));
    }
    _shownLives = cur;
    _shownMax = max;
    Platform::Text* timer = _timerText.Get();
    if (timer == nullptr) {
        return;
    }
    const double remaining = _energyServant->RemainingSec();
    // The countdown shows whole seconds left, rounded down as a clock does.
    const int64_t shown = cur < max && remaining > 0 ? static_cast<int64_t>(std::floor(remaining)) : -1;
    // The field starts at -2, which matches neither a countdown nor -1, so the first pass writes
    // the text even when energy is full. For example, 125.7 s left gives 125 and "02:05", and the
    // text then stays until 124.
    if (shown == _shownRemaining) {
        return;
    }
    _shownRemaining = shown;
    if (shown < 0) {
        timer->SetText("Full");
        return;
    }
    // Minutes and seconds components (hours are not shown).
    timer->SetText(Platform::Format("{0:D2}:{1:D2}", (shown / 60) % 60, shown % 60));
}

void EnergyBar::Click() {
    if (_getEnergyWindowController) {
        StartTask(_getEnergyWindowController->Show("currency_panel"));
    }
}

} // namespace Veltrane::App
