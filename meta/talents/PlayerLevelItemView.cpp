/*
 * Shows a level number and switches the marker between its available and disabled colours; text
 * and background are each optional, and a missing one is skipped.
 */
#include "meta/talents/PlayerLevelItemView.h"

#include <string>

namespace Veltrane::App::Upgrade {

void PlayerLevelItemView::SetLevel(int32_t level) {
    if (_levelNumberText != nullptr) {
        _levelNumberText->SetText(std::to_string(level));
    }
}

void PlayerLevelItemView::UpdateStatus(bool isAvailable) {
    if (_background != nullptr) {
        _background->SetColor(isAvailable ? _availableBackgroundColor : _disableBackgroundColor);
    }
    if (_levelNumberText != nullptr) {
        _levelNumberText->SetColor(isAvailable ? _availableTextColor : _disableTextColor);
    }
}

} // namespace Veltrane::App::Upgrade
