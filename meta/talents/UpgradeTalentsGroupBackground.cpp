/*
 * Applies the two states independently, each to an image's colour and a scroll object's
 * visibility. With top false and bottom true, the top is grey with its scroll part hidden, the
 * bottom green with its own shown.
 */
#include "meta/talents/UpgradeTalentsGroupBackground.h"

namespace Veltrane::App::Upgrade {

void UpgradeTalentsGroupBackground::SetBackgroundState(bool topState, bool bottomState) {
    if (_topPart != nullptr) {
        _topPart->SetColor(topState ? _enabledColor : _disableColor);
    }
    if (_bottomPart != nullptr) {
        _bottomPart->SetColor(bottomState ? _enabledColor : _disableColor);
    }
    if (_topScrollPart != nullptr) {
        _topScrollPart->SetActive(topState);
    }
    if (_bottomScrollPart != nullptr) {
        _bottomScrollPart->SetActive(bottomState);
    }
}

} // namespace Veltrane::App::Upgrade
